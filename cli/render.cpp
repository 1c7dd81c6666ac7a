#include "cli/render.h"

#include <exception>

#include "codeout/codetexts.h"
#include "gradient/bar.h"
#include "gradient/imageexport.h"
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

// A code text saver's failure as an error naming the file.
void Check(bool saved, const std::string& fileName, const std::string& failure) {
  if (!saved) throw std::runtime_error("cannot write \"" + fileName + "\": " + failure);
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
      return Check(SaveCssFile(CssCode(settings, bar), file, &failure), file, failure);
    case TOutputKind::Snippet: {
      const TCodeStyles styles;  // the code windows' own table
      return Check(SaveCssSnippet(CssCode(settings, bar), &styles, file, &failure), file, failure);
    }
    case TOutputKind::ColorCodes: {
      TCodeContent codes;
      BuildColorCodes(settings, codes);
      return Check(SaveColorCodesText(codes, file, &failure), file, failure);
    }
    case TOutputKind::HtmlPage:
      return SaveHtmlPage(settings, bar, file);
    case TOutputKind::Preset:
      WriteGradLinePreset(source.preset, settings);
      return source.preset.SaveToFile(file);
    default:
      throw std::runtime_error("not available yet");
  }
}

void RenderBarOutputs(const TCliOptions& options) {
  TBarSource source;
  ReadBarSource(options.presetFile, source);
  const TRasterImage bar = RenderBar(source.settings);
  for (const TOutputFile& output : options.outputs) WriteBarOutput(output, source, bar);
}

void RenderButtonOutputs(const TCliOptions& /*options*/) {
  throw std::runtime_error("not available yet");
}

int Run(const TCliOptions& options, std::ostream& out) {
  switch (options.command) {
    case TCliCommand::Help:
      out << UsageText();
      break;
    case TCliCommand::Version:
      out << "hueloom-render " HUELOOM_VERSION "\n";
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
    errors << kProgram << error.what() << "\nTry \"hueloom-render --help\".\n";
    return kExitUsage;
  } catch (const std::exception& error) {
    errors << kProgram << error.what() << '\n';
    return kExitFailure;
  }
}
