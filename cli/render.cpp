#include "cli/render.h"

#include <exception>

#include "codeout/codetexts.h"
#include "gradient/bar.h"
#include "gradient/imageexport.h"

#ifndef HUELOOM_VERSION
#define HUELOOM_VERSION "unknown"
#endif

namespace {

constexpr const char* kProgram = "hueloom-render: ";

TBarSettings BarSettings(const TCliOptions& options) {
  TBarSettings settings;
  if (!options.presetFile.empty()) {
    throw std::runtime_error("presets cannot be read yet");  // TODO presets
  }
  return settings;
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

void WriteBarOutput(const TOutputFile& output, const TBarSettings& settings,
                    const TRasterImage& bar) {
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
    default:
      throw std::runtime_error("not available yet");
  }
}

void RenderBarOutputs(const TCliOptions& options) {
  const TBarSettings settings = BarSettings(options);
  const TRasterImage bar = RenderBar(settings);
  for (const TOutputFile& output : options.outputs) WriteBarOutput(output, settings, bar);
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
