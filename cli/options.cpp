#include "cli/options.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "gradient/imageexport.h"

namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  hueloom-render [-p PRESET.glp] [--snippet FILE.html] [--codes FILE.txt]\n"
    "                 [--modern-css FILE.css] [OUTPUT ...]\n"
    "  hueloom-render --button [--size WxH] [--radius R] [--border F] [--frame RRGGBB]\n"
    "                 [--fill RRGGBB|none] [--square] [--viewport RRGGBB] OUTPUT ...\n"
    "  hueloom-render --help | --version\n"
    "\n"
    "Writes the gradient bar (or, with --button, the Web 2.0 button) to each OUTPUT, the\n"
    "kind of file chosen by its extension: an image (.png, .bmp, .jpg, .jpeg, .pcx, .xpm,\n"
    ".pnm, .pbm, .pgm, .ppm), .css (the CSS code), .html (the page of \"Make HTML\") or\n"
    ".glp (the preset).\n"
    "\n"
    "Options:\n"
    "  -p PRESET.glp          start from this gradient line preset, not the defaults\n"
    "  --snippet FILE.html    write the CSS code as an HTML code snippet\n"
    "  --codes FILE.txt       write the hex colour codes as plain text\n"
    "  --modern-css FILE.css  write CSS that draws the bar without an image\n"
    "  --button               render the button instead of the bar\n"
    "  --size WxH             button size, 1 to 500 each (default 128x128)\n"
    "  --radius R             corner radius, 0 to 200 (default 10)\n"
    "  --border F             border size, 0 to 100 (default 2)\n"
    "  --frame RRGGBB         border colour\n"
    "  --fill RRGGBB|none     solid interior colour, or a transparent interior\n"
    "  --square               square corners instead of rounded ones\n"
    "  --viewport RRGGBB      colour under the button in BMP and JPEG files (white)\n"
    "  --help                 show this text and exit\n"
    "  --version              show the version and exit\n"
    "  --                     end of the options: every later argument is an OUTPUT\n"
    "                         (hueloom-render -- -dash.png)\n"
    "\n"
    "Exit status: 0 when every output was written, 1 when one (or the text of --help or\n"
    "--version) could not be, 2 for a usage error.\n";

[[noreturn]] void UnknownExtension(const std::string& fileName, const std::string& extension) {
  if (extension.empty()) throw EUsageError("\"" + fileName + "\" has no extension");
  throw EUsageError("unknown extension \"" + extension + "\" of \"" + fileName + "\"");
}

TOutputKind BarOutputKind(const std::string& fileName) {
  const std::string extension = LowerCaseExtension(fileName);
  if (extension == ".css") return TOutputKind::CssFile;
  if (extension == ".html") return TOutputKind::HtmlPage;
  if (extension == ".glp") return TOutputKind::Preset;
  if (IsImageExtension(extension)) return TOutputKind::Image;
  UnknownExtension(fileName, extension);
}

void CheckButtonOutput(const std::string& fileName) {
  const std::string extension = LowerCaseExtension(fileName);
  if (!IsImageExtension(extension)) UnknownExtension(fileName, extension);
}

int ParseInt(const std::string& option, const std::string& text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw EUsageError(option + " needs a whole number from " + std::to_string(low) + " to " +
                      std::to_string(high) + ", not \"" + text + "\"");
  }
  return value;
}

// "RRGGBB" (or "#RRGGBB") as a TColor, whose low byte is red.
TColor ParseHexColor(const std::string& option, const std::string& text) {
  const std::string_view digits =
      std::string_view(text).substr(!text.empty() && text[0] == '#' ? 1 : 0);
  unsigned rgb = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rgb, 16);
  if (digits.size() != 6 || error != std::errc() || end != digits.data() + digits.size()) {
    throw EUsageError(option + " needs a colour as RRGGBB, not \"" + text + "\"");
  }
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

void ParseSize(const std::string& text, TButtonOptions& button) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) throw EUsageError("--size needs WxH, not \"" + text + "\"");
  button.width = ParseInt("--size", text.substr(0, x), 1, 500);
  button.height = ParseInt("--size", text.substr(x + 1), 1, 500);
}

// Walks the arguments; an option's value is the next argument or follows "=".
class TArgumentReader {
 public:
  explicit TArgumentReader(const std::vector<std::string>& arguments) : FArguments(arguments) {}

  bool AtEnd() const { return FNext >= FArguments.size(); }

  // The next argument; for "--name=value" only the name, the value kept for Value().
  std::string Next() {
    std::string argument = FArguments[FNext++];
    FInlineValue.reset();
    if (argument.starts_with("--")) {
      const std::size_t equals = argument.find('=');
      if (equals != std::string::npos && equals > 2) {
        FInlineValue = argument.substr(equals + 1);
        argument.resize(equals);
      }
    }
    return argument;
  }

  // The next argument as it is, after "--".
  std::string NextPlain() { return FArguments[FNext++]; }

  std::string Value(const std::string& option) {
    if (FInlineValue) return *std::exchange(FInlineValue, std::nullopt);
    if (AtEnd()) throw EUsageError(option + " needs a value");
    return FArguments[FNext++];
  }

  void NoValue(const std::string& option) const {
    if (FInlineValue) throw EUsageError(option + " takes no value");
  }

 private:
  const std::vector<std::string>& FArguments;
  std::size_t FNext = 0;
  std::optional<std::string> FInlineValue;
};

// Reads one option into `options`; false when the argument is not an option.
bool ParseOption(const std::string& name, TArgumentReader& reader, TCliOptions& options,
                 bool& buttonGiven) {
  TButtonOptions& button = options.button;
  if (name == "--help" || name == "--version") {
    reader.NoValue(name);
    options.command = name == "--help" ? TCliCommand::Help : TCliCommand::Version;
  } else if (name == "-p") {
    options.presetFile = reader.Value(name);
  } else if (name == "--snippet") {
    options.outputs.push_back({TOutputKind::Snippet, reader.Value(name)});
  } else if (name == "--codes") {
    options.outputs.push_back({TOutputKind::ColorCodes, reader.Value(name)});
  } else if (name == "--modern-css") {
    options.outputs.push_back({TOutputKind::ModernCss, reader.Value(name)});
  } else if (name == "--button") {
    reader.NoValue(name);
    buttonGiven = true;
  } else if (name == "--size") {
    ParseSize(reader.Value(name), button);
  } else if (name == "--radius") {
    button.radius = ParseInt(name, reader.Value(name), 0, 200);
  } else if (name == "--border") {
    button.border = ParseInt(name, reader.Value(name), 0, 100);
  } else if (name == "--frame") {
    button.frameColor = ParseHexColor(name, reader.Value(name));
  } else if (name == "--fill") {
    const std::string value = reader.Value(name);
    button.transparentFill = value == "none";
    if (!button.transparentFill) button.fillColor = ParseHexColor(name, value);
  } else if (name == "--square") {
    reader.NoValue(name);
    button.square = true;
  } else if (name == "--viewport") {
    button.viewportColor = ParseHexColor(name, reader.Value(name));
  } else {
    return false;
  }
  return true;
}

bool HasButtonOption(const TButtonOptions& b) {
  return b.width || b.radius || b.border || b.frameColor || b.fillColor || b.transparentFill ||
         b.square || b.viewportColor;
}

// The options of one mode may not be mixed with the other's.
void CheckMode(TCliOptions& options, bool buttonGiven) {
  if (!buttonGiven) {
    if (HasButtonOption(options.button)) throw EUsageError("button options need --button");
    for (TOutputFile& output : options.outputs) {
      if (output.kind == TOutputKind::Image) output.kind = BarOutputKind(output.fileName);
    }
    if (options.outputs.empty()) throw EUsageError("no output file given");
    return;
  }
  options.command = TCliCommand::RenderButton;
  if (!options.presetFile.empty()) throw EUsageError("-p cannot be used with --button");
  for (const TOutputFile& output : options.outputs) {
    if (output.kind != TOutputKind::Image) {
      throw EUsageError("a button is written only as an image, not with this option");
    }
    CheckButtonOutput(output.fileName);
  }
  if (options.outputs.empty()) throw EUsageError("--button needs an output file");
}

}  // namespace

TCliOptions ParseCommandLine(const std::vector<std::string>& arguments) {
  TCliOptions options;
  bool buttonGiven = false;
  TArgumentReader reader(arguments);
  bool optionsEnded = false;
  while (!reader.AtEnd()) {
    const std::string argument = optionsEnded ? reader.NextPlain() : reader.Next();
    if (optionsEnded) {
      options.outputs.push_back({TOutputKind::Image, argument});
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (ParseOption(argument, reader, options, buttonGiven)) {
      if (options.command != TCliCommand::RenderBar) return options;  // --help, --version
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw EUsageError("unknown option \"" + argument + "\"");
    } else {
      options.outputs.push_back({TOutputKind::Image, argument});  // kind settled below
    }
  }
  CheckMode(options, buttonGiven);
  return options;
}

const char* UsageText() { return kUsage; }
