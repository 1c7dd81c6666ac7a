#include "cli/render.h"

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string_view>

#include "button/buttonpreview.h"
#include "button/buttonrender.h"
#include "codeout/codetexts.h"
#include "codeout/designtokens.h"
#include "codeout/gradientpage.h"
#include "codeout/gradientsvg.h"
#include "codeout/gradienttokens.h"
#include "codeout/moderncss.h"
#include "codeout/nativegradient.h"
#include "codeout/plaingradient.h"
#include "codeout/svgbar.h"
#include "codeout/tailwindclasses.h"
#include "contrast/contrast.h"
#include "contrast/imagecontrast.h"
#include "gradient/bar.h"
#include "gradient/dither.h"
#include "gradient/exactbar.h"
#include "gradient/printable.h"
#include "imagefile/barimage.h"
#include "imagefile/bytesink.h"
#include "imagefile/gradientimages.h"
#include "imagefile/imageexport.h"
#include "imagefile/imagewriters.h"
#include "presets/gradientpreset.h"
#include "presets/gradlinepreset.h"

#ifndef HUELOOM_VERSION
#define HUELOOM_VERSION "unknown"
#endif

namespace {

constexpr const char* kProgram = "hueloom-render: ";

// Writes bytes that are the output asked for (help, version, a report, an output named -):
// a full disk or a closed pipe is an error with a message, never a silent end. SIGPIPE is
// ignored meanwhile, so that a reader that went away gives EPIPE instead of ending the program
// before it can say so; the signal's former handling comes back afterwards.
void WriteStandardOutput(std::ostream& out, std::string_view bytes) {
  struct sigaction ignore {
  }, former{};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &former);
  errno = 0;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  const int error = errno;
  ::sigaction(SIGPIPE, &former, nullptr);
  if (out) return;
  throw std::runtime_error(std::string("cannot write to the standard output") +
                           (error != 0 ? std::string(": ") + std::strerror(error) : ""));
}

// The bar of a new window, or the one "Open preset..." gives, with the options' values on top;
// the same for the smoothing choices, the window's Dither and 16-bit PNG boxes. The preset
// document stays, as in the window, so that a saved preset keeps its prolog and the root's
// attributes.
struct TBarSource {
  TPresetXml preset;
  TBarSettings settings;
  TBarImageOptions imageOptions;
};

// std::cin reads through the C stream stdin, which alone keeps a read error (a closed descriptor,
// a folder): to the C++ stream both that and the end of the data are an end.
bool ReadFailed(const std::istream& in) {
  return in.bad() || (&in == &std::cin && std::ferror(stdin));
}

// The input up to one block beyond the longest preset, so that the reader refuses a longer one
// as it refuses a file of that size, and an input that never ends is not read on.
std::string ReadPresetBytes(std::istream& in) {
  errno = 0;
  std::string bytes;
  char block[1 << 16];
  while (bytes.size() <= TPresetXml::kMaxBytes && in) {
    in.read(block, sizeof block);
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
  }
  const int error = errno;
  if (ReadFailed(in))
    throw std::runtime_error(std::string("cannot read the preset from the standard input") +
                             (error != 0 ? std::string(": ") + std::strerror(error) : ""));
  return bytes;
}

// The options replace the preset's values; each goes through the controls as a typed value
// would (the split rounded to two decimals).
TBarSettings ApplyBarOptions(const TCliOptions& options, const TBarSettings& current) {
  const TBarOptions& o = options.bar;
  TBarSettings wanted = current;
  wanted.width = options.width.value_or(wanted.width);
  wanted.height = options.height.value_or(wanted.height);
  if (o.split) wanted.split = RoundSplit(*o.split);
  wanted.splitDirection = o.splitDirection.value_or(wanted.splitDirection);
  wanted.orientation1 = o.orientation1.value_or(wanted.orientation1);
  wanted.orientation2 = o.orientation2.value_or(wanted.orientation2);
  wanted.start1 = o.start1.value_or(wanted.start1);
  wanted.end1 = o.end1.value_or(wanted.end1);
  wanted.start2 = o.start2.value_or(wanted.start2);
  wanted.end2 = o.end2.value_or(wanted.end2);
  wanted.stops1 = o.stops1.value_or(wanted.stops1);
  wanted.stops2 = o.stops2.value_or(wanted.stops2);
  wanted.mix1.space = o.space1.value_or(wanted.mix1.space);
  wanted.mix2.space = o.space2.value_or(wanted.mix2.space);
  wanted.mix1.easing = o.easing1.value_or(wanted.mix1.easing);
  wanted.mix2.easing = o.easing2.value_or(wanted.mix2.easing);
  return FitToBarControls(wanted, current);
}

// --dither, --no-dither and --depth replace the preset's choices; the rest stand.
TBarImageOptions ApplySmoothingOptions(const TBarOptions& o, TBarImageOptions current) {
  if (o.dither) current.dither = *o.dither;
  if (o.depth) current.depth16 = *o.depth == 16;
  return current;
}

void LoadPresetFromStandardInput(std::istream& in, TPresetXml& preset) {
  try {
    preset.LoadFromMemory(ReadPresetBytes(in));
  } catch (const EPresetXmlEndOfData& error) {
    throw EPresetXmlEndOfData("the preset on the standard input", error.Element());
  }
}

// The values of the preset that could not be read, told as the window tells them, each after the
// preset's name as it was given.
// The preset as messages name it.
std::string PresetName(const std::string& presetFile) {
  return presetFile == kStandardStream ? "(standard input)" : presetFile;
}

void TellUnreadValues(const std::string& presetFile, const TPresetNotices& notices,
                      std::ostream& errors) {
  const std::string name = PresetName(presetFile);
  for (const std::string& notice : notices)
    errors << kProgram << EscapeControlBytes(name + ": " + notice) << '\n';
}

void ReadBarSource(const TCliOptions& options, std::istream& in, TBarSource& source,
                   std::ostream& errors) {
  if (options.presetFile == kStandardStream) {
    LoadPresetFromStandardInput(in, source.preset);
  } else if (!options.presetFile.empty()) {
    source.preset.LoadFromFile(options.presetFile);
  }
  if (!options.presetFile.empty()) {
    // The tool tells the kinds apart by the name; a page's preset under another says so.
    if (IsGradientPreset(source.preset))
      throw std::runtime_error(PresetName(options.presetFile) +
                               " is a CSS gradient preset, which -p draws from a name ending in "
                               ".cgp");
    TPresetNotices notices;
    source.settings = FitToBarControls(ReadGradLinePreset(source.preset, &notices), TBarSettings{});
    source.imageOptions = ReadGradLinePresetOptions(source.preset);
    TellUnreadValues(options.presetFile, notices, errors);
  }
  source.settings = ApplyBarOptions(options, source.settings);
  source.imageOptions = ApplySmoothingOptions(options.bar, source.imageOptions);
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

// A private folder for the output named -: the writers write their file there, whole, and only
// then do its bytes go to the standard output, so that a writer's failure sends nothing. The
// folder goes when the output is sent or has failed, and also when a signal ends the tool.
class TScratchFolder {
 public:
  // `extension`: that of the one file written in the folder, Output().
  explicit TScratchFolder(const std::string& extension) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/hueloom-render-XXXXXX";
    // So that no signal finds the folder made but not yet named for removal.
    const THeldSignals held;
    if (::mkdtemp(pattern.data()) == nullptr) {
      const int error = errno;
      throw std::runtime_error("cannot create a temporary folder in \"" +
                               pattern.substr(0, pattern.rfind('/')) +
                               "\": " + std::strerror(error));
    }
    FPath = pattern;
    FOutput = FPath + "/output" + extension;
    FFolderRemoval.emplace(FPath, TRemovedOnSignal::kFolder);
    FOutputRemoval.emplace(FOutput, TRemovedOnSignal::kFile);
  }
  ~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  const std::string& Output() const { return FOutput; }

 private:
  std::string FPath;
  std::string FOutput;
  std::optional<TRemovedOnSignal> FFolderRemoval, FOutputRemoval;
};

std::string ReadFileBytes(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (!file.good() && !file.eof()) throw std::runtime_error("cannot read back the output");
  return bytes;
}

// Writes one output through `write(path)`: to its file, or for "-" to a scratch file whose bytes
// then go to the standard output.
template <class TWrite>
void WriteToNameOrStandardOutput(const TOutputFile& output, const std::string& extension,
                                 std::ostream& out, TWrite write) {
  if (output.fileName != kStandardStream) {
    WriteOutput(output.fileName, [&] { write(output.fileName); });
    return;
  }
  const TScratchFolder folder(extension);
  const std::string& scratch = folder.Output();
  try {
    write(scratch);
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("cannot write the standard output: ") + error.what());
  }
  WriteStandardOutput(out, ReadFileBytes(scratch));
}

// What the CSS code window shows after "Show CSS code".
TCodeContent CssCode(const TBarSettings& settings, const TRasterImage& bar) {
  TCodeContent content;
  BuildCssCode(settings, bar, content);
  return content;
}

void WriteBarOutput(TOutputKind kind, const std::string& file, TBarSource& source,
                    TBarImages& images) {
  const TBarSettings& settings = source.settings;
  switch (kind) {
    case TOutputKind::Image:
      // Each bar is rendered once for all the outputs.
      return SaveBarImage(images, file);
    case TOutputKind::CssFile:
      return SaveCssFile(CssCode(settings, images.Shown()), file);
    case TOutputKind::Snippet: {
      const TCodeStyles styles;  // the code windows' own table
      return SaveCssSnippet(CssCode(settings, images.Shown()), &styles, file);
    }
    case TOutputKind::ColorCodes: {
      TCodeContent codes;
      BuildColorCodes(settings, codes);
      return SaveColorCodesText(codes, file);
    }
    case TOutputKind::HtmlPage:
      return SaveHtmlPage(settings, images.Shown(), file);
    case TOutputKind::ModernCss:
      // Browsers dither the gradients they draw: the code is the same with --dither.
      return SaveModernCssFile(settings, images.Plain(), file);
    case TOutputKind::Preset:
      // The preset keeps the smoothing choices, as the window's "Save preset..." keeps its boxes.
      WriteGradLinePreset(source.preset, settings, images.Options());
      return source.preset.SaveToFile(file);
    // Vector drawings and tokens carry the exact colours: never dithered.
    case TOutputKind::Svg:
      return SaveBarSvg(settings, images.Plain(), file);
    case TOutputKind::DesignTokens:
      return SaveDesignTokens(settings, images.Plain(), file);
    case TOutputKind::NativeCss:
    case TOutputKind::GradientPreset:
      assert(false && "the parse takes these outputs only with a gradient");
      return;
    case TOutputKind::Tailwind:
      assert(false && "the parse takes --tailwind only with --gradient");
      return;
  }
}

// The texts made whole in memory, the SVG and the design tokens, go to the standard output as
// they are. The tokens' group is named as in the file the window proposes for the preset,
// "header.tokens.json" for "header.glp".
std::optional<std::string> StandardOutputText(TOutputKind kind, const TCliOptions& options,
                                              const TBarSettings& settings, TBarImages& images) {
  if (kind == TOutputKind::Svg) return BarSvgText(settings, images.Plain());
  if (kind != TOutputKind::DesignTokens) return std::nullopt;
  const std::string preset = options.presetFile == kStandardStream ? "" : options.presetFile;
  const std::string group =
      DesignTokensGroupName(PresetBaseName(preset) + std::string(kDesignTokensExtension));
  return DesignTokensText(settings, images.Plain(), group);
}

// Prints the contrast report of every --contrast colour; true when one falls below
// --min-contrast over the whole bar. Dithered (by --dither or the preset), the bar measured is
// the dithered one, whose pixels every 8-bit image and data URL carries.
bool ReportContrast(const TCliOptions& options, const TBarSource& source, std::ostream& out) {
  if (options.bar.contrastColors.empty()) return false;
  const TBarLineColors colors = BarLineColors(source.settings, source.imageOptions.dither);
  bool below = false;
  std::string report;
  for (const TColor color : options.bar.contrastColors) {
    const TBarContrast contrast = MeasureBarContrast(color, colors);
    report += FormatContrastReport(contrast, ProposePassingColor(color, colors, kContrastAaNormal),
                                   kContrastAaNormal);
    below = below || (options.bar.minContrast && contrast.lowest < *options.bar.minContrast);
  }
  if (!report.empty()) WriteStandardOutput(out, report);
  return below;
}

int RenderBarOutputs(const TCliOptions& options, std::istream& in, std::ostream& out,
                     std::ostream& errors) {
  TBarSource source;
  ReadBarSource(options, in, source, errors);
  const bool belowMinimum = ReportContrast(options, source, out);
  TBarImages images(source.settings, source.imageOptions);
  for (const TOutputFile& output : options.outputs) {
    if (output.fileName == kStandardStream) {
      if (const auto text = StandardOutputText(output.kind, options, source.settings, images)) {
        WriteStandardOutput(out, *text);
        continue;
      }
    }
    const std::string extension = OutputExtension(output, options);
    WriteToNameOrStandardOutput(output, extension, out, [&](const std::string& file) {
      WriteBarOutput(output.kind, file, source, images);
    });
  }
  return belowMinimum ? kExitContrast : kExitSuccess;
}

void SaveTextFile(const std::string& text, const std::string& fileName) {
  SaveBytesToFile(text, fileName);
}

// The image of the gradient in the format of the extension; with --depth 16, PNG files take the
// exact 16-bit image, dithered or not, as the bar's do.
void WriteGradientOutput(const TCliOptions& options, TOutputKind kind, const std::string& file,
                         TGradientImages& images) {
  const TCssGradient& gradient = *options.gradient;
  switch (kind) {
    case TOutputKind::ModernCss:
      return SaveTextFile(PlainGradientCss(gradient, *options.width, *options.height), file);
    case TOutputKind::NativeCss:
      return SaveTextFile(NativeGradientCss(gradient), file);
    case TOutputKind::Tailwind:
      // One line of classes, for a class attribute or a shell's $(...): LF, as a text tool's.
      return SaveTextFile(TailwindClasses(gradient, *options.width, *options.height) + "\n", file);
    case TOutputKind::Svg:
      return SaveGradientSvg(gradient, *options.width, *options.height, file);
    case TOutputKind::DesignTokens:
      return SaveGradientTokens(gradient, *options.width, *options.height, file);
    case TOutputKind::HtmlPage:
      return SaveGradientPage(gradient, *options.width, *options.height, file);
    default:
      return SaveGradientImage(images, options.bar.depth == 16, file);
  }
}

// As ReportContrast, over every pixel of the gradient's 8-bit image.
bool ReportGradientContrast(const TCliOptions& options, TGradientImages& images,
                            std::ostream& out) {
  if (options.bar.contrastColors.empty()) return false;
  bool below = false;
  std::string report;
  for (const TColor color : options.bar.contrastColors) {
    const TImageContrast contrast = MeasureImageContrast(color, images.Shown(), kContrastAaNormal);
    report += contrast.report;
    below = below || (options.bar.minContrast && contrast.lowest < *options.bar.minContrast);
  }
  WriteStandardOutput(out, report);
  return below;
}

// The page's state the gradient outputs show: a .cgp preset's (the defaults without one), its
// gradient, size and smoothing replaced by the options given.
TGradientState GradientSource(const TCliOptions& options) {
  TGradientState state;
  if (IsGradientPresetFile(options.presetFile)) {
    TPresetXml preset;
    preset.LoadFromFile(options.presetFile);
    state = ReadGradientPreset(preset);
  }
  if (options.gradient) state.gradient = *options.gradient;
  if (options.width) state.width = *options.width;
  if (options.height) state.height = *options.height;
  state.imageOptions = ApplySmoothingOptions(options.bar, state.imageOptions);
  return state;
}

// The options with the source's gradient, size and smoothing, for the writers of --gradient.
TCliOptions WithGradientSource(TCliOptions options, const TGradientState& source) {
  options.gradient = source.gradient;
  options.width = source.width;
  options.height = source.height;
  options.bar.dither = source.imageOptions.dither;
  options.bar.depth = source.imageOptions.depth16 ? 16 : 8;
  return options;
}

bool HasEasingHint(const TCssGradient& gradient) {
  return std::any_of(gradient.stops.begin(), gradient.stops.end(), [](const TColorStop& stop) {
    return stop.hintAfter && stop.hintAfter->easing;
  });
}

// Hueloom's easings between stops have no CSS text: the browsers' form would draw another
// gradient. The plain form of --modern-css draws them.
void CheckNativeCss(const TCliOptions& options) {
  if (!HasEasingHint(*options.gradient)) return;
  for (const TOutputFile& output : options.outputs)
    if (output.kind == TOutputKind::NativeCss)
      throw std::runtime_error(
          "--native-css cannot write the preset's easings between stops, which CSS lacks; "
          "--modern-css writes the gradient with them");
}

// As the page's "Save preset...": the whole state, the backdrop and text colours of the preset
// read kept.
void SaveGradientPreset(const TGradientState& state, const std::string& file) {
  TPresetXml preset;
  WriteGradientPreset(preset, state);
  preset.SaveToFile(file);
}

int RenderGradientOutputs(const TCliOptions& given, std::ostream& out) {
  const TGradientState source = GradientSource(given);
  const TCliOptions options = WithGradientSource(given, source);
  CheckNativeCss(options);
  TGradientImages images(*options.gradient, *options.width, *options.height,
                         options.bar.dither.value_or(false));
  const bool belowMinimum = ReportGradientContrast(options, images, out);
  for (const TOutputFile& output : options.outputs) {
    // The tokens of the standard output have no file to name their group.
    if (output.fileName == kStandardStream && output.kind == TOutputKind::DesignTokens) {
      WriteStandardOutput(out, GradientTokensText(*options.gradient, *options.width,
                                                  *options.height, kGradientTokensDefaultGroup));
      continue;
    }
    const std::string extension = OutputExtension(output, options);
    WriteToNameOrStandardOutput(output, extension, out, [&](const std::string& file) {
      if (output.kind == TOutputKind::GradientPreset) return SaveGradientPreset(source, file);
      WriteGradientOutput(options, output.kind, file, images);
    });
  }
  return belowMinimum ? kExitContrast : kExitSuccess;
}

// The button page's settings when the window opens, changed by the options given.
TButtonSettings ButtonSettings(const TCliOptions& cli) {
  const TButtonOptions& options = cli.button;
  TButtonSettings s;
  s.width = cli.width.value_or(s.width);
  s.height = cli.height.value_or(s.height);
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
void RenderButtonOutputs(const TCliOptions& options, std::ostream& out) {
  const TButtonSettings settings = ButtonSettings(options);
  const TColor viewport = options.button.viewportColor.value_or(kDefaultViewportColor);
  const TRasterImage button = RenderButton(settings);
  for (const TOutputFile& output : options.outputs) {
    const std::string extension = OutputExtension(output, options);
    WriteToNameOrStandardOutput(output, extension, out, [&](const std::string& file) {
      if (extension == ".png")
        SaveButtonTransparent(button, settings.width, settings.height, file);
      else
        SaveButtonOnViewport(button, settings.width, settings.height, viewport, file);
    });
  }
}

int Run(const TCliOptions& options, std::istream& in, std::ostream& out, std::ostream& errors) {
  switch (options.command) {
    case TCliCommand::Help:
      WriteStandardOutput(out, UsageText());
      break;
    case TCliCommand::Version:
      WriteStandardOutput(out, "hueloom-render " HUELOOM_VERSION "\n");
      break;
    case TCliCommand::RenderBar:
      return RenderBarOutputs(options, in, out, errors);
    case TCliCommand::RenderButton:
      RenderButtonOutputs(options, out);
      break;
    case TCliCommand::RenderGradient:
      return RenderGradientOutputs(options, out);
  }
  return kExitSuccess;
}

}  // namespace

int RunHueloomRender(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                     std::ostream& errors) {
  try {
    return Run(ParseCommandLine(arguments), in, out, errors);
  } catch (const EUsageError& error) {
    errors << kProgram << EscapeControlBytes(error.what()) << "\nTry \"hueloom-render --help\".\n";
    return kExitUsage;
  } catch (const std::exception& error) {
    // File names and bytes of a preset may hold control bytes: shown written out.
    errors << kProgram << EscapeControlBytes(error.what()) << '\n';
    return kExitFailure;
  }
}
