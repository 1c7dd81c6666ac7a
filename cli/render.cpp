#include "cli/render.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include "button/buttonpreview.h"
#include "button/buttonrender.h"
#include "codeout/codetexts.h"
#include "codeout/moderncss.h"
#include "gradient/bar.h"
#include "gradient/imageexport.h"
#include "gradient/printable.h"
#include "presets/gradlinepreset.h"

#ifndef HUELOOM_VERSION
#define HUELOOM_VERSION "unknown"
#endif

namespace {

constexpr const char* kProgram = "hueloom-render: ";

// The bar of a new window, or the one "Open preset..." gives. The preset document stays, as in
// the window, so that a saved preset keeps its prolog and the root's attributes.
struct TBarSource {
  TPresetXml preset;
  TBarSettings settings;
};

void ReadBarSource(const std::string& presetFile, TBarSource& source) {
  if (presetFile.empty()) return;
  source.preset.LoadFromFile(presetFile);
  source.settings = FitToBarControls(ReadGradLinePreset(source.preset), TBarSettings{});
}

// A code text saver's failure as an error; WriteOutput() names the file if the failure does not.
void Check(bool saved, const std::string& failure) {
  if (!saved) throw std::runtime_error(failure);
}

// Runs the writer of one output. Most failures name the file already (the file's own errors);
// the others (an image too big for its format) are given its name, so that every message names
// the file once.
template <class TWrite>
void WriteOutput(const std::string& fileName, TWrite write) {
  try {
    write();
  } catch (const std::exception& error) {
    const std::string message = error.what();
    if (message.find('"' + fileName + '"') != std::string::npos) throw;
    throw std::runtime_error("cannot write \"" + fileName + "\": " + message);
  }
}

// What the CSS code window shows after "Show CSS code".
TCodeContent CssCode(const TBarSettings& settings, const TRasterImage& bar) {
  TCodeContent content;
  BuildCssCode(settings, bar, content);
  return content;
}

void WriteBarOutput(const TOutputFile& output, TBarSource& source, const TRasterImage& bar) {
  const TBarSettings& settings = source.settings;
  const std::string& file = output.fileName;
  std::string failure;
  switch (output.kind) {
    case TOutputKind::Image:
      return SaveImageToFile(bar, file);
    case TOutputKind::CssFile:
      return Check(SaveCssFile(CssCode(settings, bar), file, &failure), failure);
    case TOutputKind::Snippet: {
      const TCodeStyles styles;  // the code windows' own table
      return Check(SaveCssSnippet(CssCode(settings, bar), &styles, file, &failure), failure);
    }
    case TOutputKind::ColorCodes: {
      TCodeContent codes;
      BuildColorCodes(settings, codes);
      return Check(SaveColorCodesText(codes, file, &failure), failure);
    }
    case TOutputKind::HtmlPage:
      return SaveHtmlPage(settings, bar, file);
    case TOutputKind::ModernCss:
      return Check(SaveModernCssFile(settings, bar, file, &failure), failure);
    case TOutputKind::Preset:
      WriteGradLinePreset(source.preset, settings);
      return source.preset.SaveToFile(file);
  }
}

void RenderBarOutputs(const TCliOptions& options) {
  TBarSource source;
  ReadBarSource(options.presetFile, source);
  const TRasterImage bar = RenderBar(source.settings);
  for (const TOutputFile& output : options.outputs)
    WriteOutput(output.fileName, [&] { WriteBarOutput(output, source, bar); });
}

// The button page's settings when the window opens, changed by the options given.
TButtonSettings ButtonSettings(const TButtonOptions& options) {
  TButtonSettings s;
  s.width = options.width.value_or(s.width);
  s.height = options.height.value_or(s.height);
  s.radius = options.radius.value_or(s.radius);
  s.border = options.border.value_or(s.border);
  s.round = !options.square;
  s.frameColor = options.frameColor.value_or(s.frameColor);
  s.fillColor = options.fillColor.value_or(s.fillColor);
  if (options.transparentFill) s.fillMode = bfNone;
  return s;
}

// As "Save image..." on the button page: transparent in a PNG file, on the viewport colour in
// every format without an alpha channel.
void RenderButtonOutputs(const TCliOptions& options) {
  const TButtonSettings settings = ButtonSettings(options.button);
  const TColor viewport = options.button.viewportColor.value_or(kDefaultViewportColor);
  const TRasterImage button = RenderButton(settings);
  for (const TOutputFile& output : options.outputs) {
    WriteOutput(output.fileName, [&] {
      if (LowerCaseExtension(output.fileName) == ".png")
        SaveButtonTransparent(button, settings.width, settings.height, output.fileName);
      else
        SaveButtonOnViewport(button, settings.width, settings.height, viewport, output.fileName);
    });
  }
}

// Help and version are the output asked for: a full disk or a closed pipe is an error too.
void PrintText(std::ostream& out, const std::string& text) {
  errno = 0;
  out << text << std::flush;
  if (out) return;
  const int error = errno;
  throw std::runtime_error(std::string("cannot write to the standard output") +
                           (error != 0 ? std::string(": ") + std::strerror(error) : ""));
}

int Run(const TCliOptions& options, std::ostream& out) {
  switch (options.command) {
    case TCliCommand::Help:
      PrintText(out, UsageText());
      break;
    case TCliCommand::Version:
      PrintText(out, "hueloom-render " HUELOOM_VERSION "\n");
      break;
    case TCliCommand::RenderBar:
      RenderBarOutputs(options);
      break;
    case TCliCommand::RenderButton:
      RenderButtonOutputs(options);
      break;
  }
  return kExitSuccess;
}

}  // namespace

int RunHueloomRender(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& errors) {
  try {
    return Run(ParseCommandLine(arguments), out);
  } catch (const EUsageError& error) {
    errors << kProgram << EscapeControlBytes(error.what()) << "\nTry \"hueloom-render --help\".\n";
    return kExitUsage;
  } catch (const std::exception& error) {
    // File names and bytes of a preset may hold control bytes: shown written out.
    errors << kProgram << EscapeControlBytes(error.what()) << '\n';
    return kExitFailure;
  }
}
