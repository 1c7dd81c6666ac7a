/*
 * Turns the command line into a checked TCliOptions, or throws EUsageError with a message that
 * names the bad argument. ParseCommandLine works in two passes: it first walks the arguments
 * through a TArgumentReader, storing values in the options and noting in a TParseState what can be
 * judged only later. Then it picks gradient, button or bar mode and runs that mode's check, which
 * applies the size limits, settles the kind of plain outputs and refuses combinations that don't
 * fit. The delay is needed because the options may come in any order, so the mode is unknown until
 * the last argument is read.
 */
#include "cli/options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <tuple>
#include <utility>

#include "codeout/designtokens.h"
#include "codeout/svgbar.h"
#include "cssgradient/gradientreader.h"
#include "cssgradient/gradientrender.h"
#include "cssgradient/textutil.h"
#include "gradient/bar.h"
#include "gradient/printable.h"
#include "gradient/stoplisttext.h"
#include "imagefile/imageexport.h"
#include "presets/colortext.h"
#include "presets/gradientpreset.h"

namespace {

// The ranges and defaults in this text are typed by hand, not built from the constants and
// literals that the parsers check against. A changed limit, such as the 200 of --radius or the 500
// of the button's size, has to be changed here too.
constexpr const char* kUsage =
    "Usage:\n"
    "  hueloom-render [-p PRESET.glp|-] [BAR OPTIONS] [--snippet FILE.html] [--codes FILE.txt]\n"
    "                 [--modern-css FILE.css] [--contrast COLOR ...] [--min-contrast RATIO]\n"
    "                 [--format EXT] [OUTPUT ...]\n"
    "  hueloom-render --button [--size WxH] [--radius R] [--border F] [--frame RRGGBB]\n"
    "                 [--fill RRGGBB|none] [--square] [--viewport RRGGBB] OUTPUT ...\n"
    "  hueloom-render --gradient CSS [--size WxH] [--dither] [--depth 16]\n"
    "                 [--modern-css FILE.css] [--native-css FILE.css] [--tailwind FILE]\n"
    "                 [--contrast COLOR ...] [--min-contrast RATIO] [--format EXT] [OUTPUT ...]\n"
    "  hueloom-render -p PRESET.cgp [--gradient CSS] [GRADIENT OPTIONS] [OUTPUT ...]\n"
    "  hueloom-render --help | --version\n"
    "\n"
    "Writes the gradient bar (or, with --button, the Web 2.0 button) to each OUTPUT, the\n"
    "kind of file chosen by its extension: an image (.png, .bmp, .jpg, .jpeg, .pcx, .xpm,\n"
    ".pnm, .pbm, .pgm, .ppm), .css (the CSS code), .html (the page of \"Make HTML\"),\n"
    ".glp (the preset), .svg (the bar as an SVG drawing) or .tokens.json (the bar's\n"
    "gradients as design tokens, in a group named after the file). An OUTPUT named - is\n"
    "the standard output, its kind given by --format; at most one output may be -. The\n"
    "design tokens of - are grouped under the preset's name (less .glp), else \"bar\".\n"
    "\n"
    "Options:\n"
    "  -p PRESET.glp          start from this gradient line preset, not the defaults;\n"
    "                         -p - reads the preset from the standard input\n"
    "  -p PRESET.cgp          render the CSS gradient preset of the Gradient page (a name\n"
    "                         ending in .cgp): its gradient, size and smoothing, as\n"
    "                         --gradient does; --gradient, --size, --dither, --no-dither\n"
    "                         and --depth replace its values\n"
    "  --snippet FILE.html    write the CSS code as an HTML code snippet\n"
    "  --codes FILE.txt       write the hex color codes as plain text\n"
    "  --modern-css FILE.css  write CSS that draws the bar (or the --gradient) without an\n"
    "                         image\n"
    "  --format EXT           the kind of the output named -: png, bmp, jpg, css, html,\n"
    "                         glp, svg, tokens.json, ...\n"
    "\n"
    "Bar options (each replaces the value of the defaults or of the preset):\n"
    "  --size WxH             bar size, 1 to 5000 each (default 5x380)\n"
    "  --split FRACTION       share of the primary gradient, 0 to 1 (two decimals kept)\n"
    "  --direction D          how the bar is split: horizontal, vertical or none\n"
    "  --primary STOPS        the primary gradient's colors: START,END, or a CSS color\n"
    "                         stop list of 2 to 64 stops, each with its place in % or\n"
    "                         none, and between two stops a midpoint in % or an easing:\n"
    "                         \"#1E3C72, #2A5298 35%, 60%, white\",\n"
    "                         \"red, ease-in, blue 50%, steps(4), gold\"; its first and\n"
    "                         last colors are the gradient's start and end\n"
    "  --secondary STOPS      the secondary gradient's colors, as for --primary\n"
    "  --primary-orientation O, --secondary-orientation O\n"
    "                         the direction of a gradient: horizontal or vertical\n"
    "                         Colors as CSS writes them (a name, #RGB to #RRGGBBAA,\n"
    "                         rgb(), hsl(), hwb(), lab(), lch(), oklab(), oklch(),\n"
    "                         color()) or hex digits without #; \"START,END\" splits at\n"
    "                         the comma that is outside parentheses, and is two colors\n"
    "                         alone, alpha dropped: the preset's stops go. Any other\n"
    "                         text is a stop list, a translucent color drawn over white.\n"
    "  --primary-space S, --secondary-space S\n"
    "                         the color space a gradient mixes its colors in: gamma\n"
    "                         (default), srgb, srgb-linear, oklab, oklch or oklch-longer\n"
    "  --primary-easing E, --secondary-easing E\n"
    "                         how a gradient runs from start to end, as in CSS: linear\n"
    "                         (default), ease, ease-in, ease-out, ease-in-out,\n"
    "                         cubic-bezier(X1, Y1, X2, Y2) with X1 and X2 from 0 to 1, or\n"
    "                         steps(N) or steps(N, POSITION) with N from 1 to 60 and\n"
    "                         POSITION jump-start, jump-end, jump-none (N 2 or more),\n"
    "                         jump-both, start or end\n"
    "  --dither               dither the bar in images and in the data URLs of .css,\n"
    "                         .html and --snippet outputs (not in --modern-css)\n"
    "  --no-dither            do not dither the bar, though the preset does\n"
    "  --depth 8|16           bits per sample of PNG outputs (default 8); 16 writes the\n"
    "                         bar's exact colors and needs a PNG or .glp output (a preset\n"
    "                         records it); other outputs keep 8 bits\n"
    "                         A preset's choices (its Dither and 16-bit PNG boxes) stand\n"
    "                         unless these options are given.\n"
    "  --contrast COLOR       print the contrast of this text color over the bar, its\n"
    "                         verdicts and a passing color for 4.5:1 (repeatable)\n"
    "  --min-contrast RATIO   exit with status 3 when a --contrast color's lowest ratio\n"
    "                         over the bar is below RATIO (1 to 21)\n"
    "\n"
    "Gradient options:\n"
    "  --gradient CSS         render this CSS gradient instead of the bar: a value such as\n"
    "                         \"linear-gradient(45deg, red, blue)\" (radial, conic and the\n"
    "                         repeating forms too) or a background: or background-image:\n"
    "                         declaration; written to each image OUTPUT, with --size\n"
    "                         (default 1200x630, up to 5000x5000), --dither, --depth 16\n"
    "                         (PNG), --contrast and --min-contrast as for the bar;\n"
    "                         translucent pixels are measured over white. --modern-css\n"
    "                         writes its plain form, every engine drawing it alike, and\n"
    "                         so do the outputs .svg (an SVG drawing; a conic gradient\n"
    "                         has none), .tokens.json (design tokens, grouped after the\n"
    "                         file, or \"gradient\" for -) and .html (a page whose\n"
    "                         background it is); an output ending in .cgp gets the\n"
    "                         gradient's preset (the page's \"Save preset...\"); no bar\n"
    "                         option or .glp preset goes with it\n"
    "  --native-css FILE.css  write the gradient's own CSS, as browsers draw it (they\n"
    "                         depart from CSS in places: the file says where)\n"
    "  --tailwind FILE        write Tailwind CSS 4 classes that draw the gradient at --size\n"
    "                         (bg-linear-45/srgb from-[#1E3C72] ...; else bg-[...] with its\n"
    "                         plain form), on one line\n"
    "\n"
    "Button options:\n"
    "  --button               render the button instead of the bar\n"
    "  --size WxH             button size, 1 to 500 each (default 128x128)\n"
    "  --radius R             corner radius, 0 to 200 (default 10)\n"
    "  --border F             border size, 0 to 100 (default 2)\n"
    "  --frame RRGGBB         border color\n"
    "  --fill RRGGBB|none     solid interior color, or a transparent interior\n"
    "  --square               square corners instead of rounded ones\n"
    "  --viewport RRGGBB      color under the button in BMP and JPEG files (white)\n"
    "\n"
    "  --help                 show this text and exit\n"
    "  --version              show the version and exit\n"
    "  --                     end of the options: every later argument is an OUTPUT\n"
    "                         (hueloom-render -- -dash.png)\n"
    "\n"
    "Exit status: 0 when every output was written, 1 when one (or the text of --help or\n"
    "--version) could not be, 2 for a usage error, 3 when a --contrast color falls below\n"
    "--min-contrast (the outputs are written all the same).\n";

// An argument as a message quotes it: cut when it is long, so that a message stays a line.
std::string Quoted(const std::string& text) { return QuotedExcerpt(text); }

// For the standard output the extension came from --format, so the message points there; for a
// file it points at the name. An empty extension has its own wording in both cases, as there is
// nothing to quote. Being noreturn, it lets BarOutputKind end without a return value.
[[noreturn]] void UnknownExtension(const std::string& fileName, const std::string& extension) {
  if (fileName == kStandardStream) {
    if (extension.empty()) throw EUsageError("an output named - needs --format");
    throw EUsageError("unknown extension " + Quoted(extension) + " given by --format");
  }
  if (extension.empty()) throw EUsageError(Quoted(fileName) + " has no extension");
  throw EUsageError("unknown extension " + Quoted(extension) + " of " + Quoted(fileName));
}

// The extension is compared exactly, so it must come in lower case with its dot, as
// OutputExtension gives it. The text formats are tested by name and what is left must be an image
// extension; otherwise UnknownExtension throws.
TOutputKind BarOutputKind(const std::string& fileName, const std::string& extension) {
  if (extension == ".css") return TOutputKind::CssFile;
  if (extension == ".html") return TOutputKind::HtmlPage;
  if (extension == ".glp") return TOutputKind::Preset;
  if (extension == kSvgExtension) return TOutputKind::Svg;
  if (extension == kDesignTokensExtension) return TOutputKind::DesignTokens;
  if (IsImageExtension(extension)) return TOutputKind::Image;
  UnknownExtension(fileName, extension);
}

// A button has no text form, so .css or .svg is refused here with the same message as an extension
// nobody knows.
void CheckButtonOutput(const std::string& fileName, const std::string& extension) {
  if (!IsImageExtension(extension)) UnknownExtension(fileName, extension);
}

// Both bounds are inclusive. from_chars skips no spaces and takes no plus sign, and it reports an
// overflow or an empty text as an error. It stops quietly at the first character that is no digit,
// so the end is compared as well: "12px" reads as 12 but ends before "px" and is refused.
int ParseInt(const std::string& option, const std::string& text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw EUsageError(option + " needs a whole number from " + std::to_string(low) + " to " +
                      std::to_string(high) + ", not " + Quoted(text));
  }
  return value;
}

// A plain decimal number from `low` to `high` ("0.35", "1", ".5"); no exponent, no "nan".
double ParseReal(const std::string& option, const std::string& text, double low, double high,
                 const char* range) {
  double value = 0;
  // from_chars by itself would also read "1e3", "inf" and "nan", and a nan would pass both range
  // comparisons below. Letting through just digits and dots rules these out, and a minus sign with
  // them.
  const bool plain = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end is checked because "1.2.3" holds only permitted characters, yet from_chars stops at
  // its second dot with 1.2 read.
  if (!plain || error != std::errc() || end != text.data() + text.size() || value < low ||
      value > high) {
    throw EUsageError(option + " needs a number from " + range + ", not " + Quoted(text));
  }
  return value;
}

// "RRGGBB" (or "#RRGGBB") as a TColor, whose low byte is red.
TColor ParseHexColor(const std::string& option, const std::string& text) {
  // Takes off one leading # at most. The view points into `text`, which outlives it, so nothing is
  // copied.
  const std::string_view digits =
      std::string_view(text).substr(!text.empty() && text[0] == '#' ? 1 : 0);
  unsigned rgb = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rgb, 16);
  // The length is tested apart from the parse, since "FFF" is a valid hexadecimal number and would
  // otherwise pass as 000FFF.
  if (digits.size() != 6 || error != std::errc() || end != digits.data() + digits.size()) {
    throw EUsageError(option + " needs a color as RRGGBB, not " + Quoted(text));
  }
  // Swaps the outer bytes and leaves green in place: "1E3C72" is read as 0x1E3C72 and returned as
  // 0x723C1E, with red 1E in the low byte.
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// "horizontal" 0, "vertical" 1, as the page's selectors name them; "none" -1 where allowed.
int ParseDirection(const std::string& option, const std::string& text, bool noneAllowed) {
  const std::string name = AsciiLowerCase(text);
  if (name == "horizontal") return bdHorizontal;
  if (name == "vertical") return bdVertical;
  // The -1 stands beside the bd values, so a caller that passes noneAllowed has to expect it. Only
  // --direction does; the two orientation options refuse "none" with the message below.
  if (noneAllowed && name == "none") return -1;
  throw EUsageError(option + " needs horizontal" +
                    (noneAllowed ? ", vertical or none" : " or vertical") + ", not " +
                    Quoted(text));
}

// The spaces and easings as presets write them ("oklch", "steps(5, jump-none)").
TMixSpace ParseSpaceOption(const std::string& option, const std::string& text) {
  if (const auto space = ParseMixSpace(text)) return *space;
  throw EUsageError(option + " needs a color space (" + MixSpaceChoices() + "), not " +
                    Quoted(text));
}

// ParseEasing gives an empty result for a text it can't read, which becomes a usage error listing
// the accepted forms.
TEasing ParseEasingOption(const std::string& option, const std::string& text) {
  if (const auto easing = ParseEasing(text)) return *easing;
  throw EUsageError(option + " needs an easing (" + EasingChoices() + "), not " + Quoted(text));
}

// Where "START,END" splits: at its first comma outside parentheses, so rgb(...) colours keep
// theirs; npos when there is none.
std::size_t PairComma(const std::string& text) {
  // The depth counts open parentheses. In "rgb(1, 2, 3),blue" the commas at 5 and 8 are met at
  // depth 1 and passed over, and the one at 12, back at depth 0, is returned.
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')') --depth;
    if (text[i] == ',' && depth == 0) return i;
  }
  return std::string::npos;
}

// START,END when both sides are colours of ParseColorOption's forms.
std::optional<std::pair<TColor, TColor>> ReadColorPair(const std::string& text) {
  const std::size_t comma = PairComma(text);
  if (comma == std::string::npos) return std::nullopt;
  // Everything after the first outer comma is checked as one color, not cut at a further comma. If
  // either side fails, the empty result tells ParsePartOption to try the text as a stop list.
  const TColorTextCheck start = CheckColorText(text.substr(0, comma));
  const TColorTextCheck end = CheckColorText(text.substr(comma + 1));
  if (!start.pixel || !end.pixel) return std::nullopt;
  return std::pair{PixelToColor(*start.pixel), PixelToColor(*end.pixel)};
}

// A text that is neither form. One that has the pair's shape (a single comma) is told as the
// pair's bad colour, as it always was, then as a stop list; any other as a stop list.
[[noreturn]] void RefusePartText(const std::string& option, const std::string& text,
                                 const ECssSyntaxError& error) {
  // The stop list's complaint is prepared first because both messages below end with it. Its
  // column counts within the option's text, not within the whole command line.
  const std::string asList =
      Quoted(text) + ": " + error.Problem() + " at column " + std::to_string(error.Column());
  const std::size_t comma = PairComma(text);
  // True for exactly one comma outside parentheses. With none or with several, the user can't have
  // meant START,END, and the general message at the end is used.
  if (comma != std::string::npos && PairComma(text.substr(comma + 1)) == std::string::npos) {
    const std::string start = text.substr(0, comma);
    // Names the side at fault: for "red,blu" the start passes, so "blu" is blamed. When both sides
    // are bad the start is named. ReadColorPair has already failed on this text, so one of the two
    // sides is sure to be refused.
    const std::string bad = CheckColorText(start).pixel ? text.substr(comma + 1) : start;
    try {
      // Called for its exception alone, so that the wording matches that of other color options;
      // the handler adds the stop list's complaint to it.
      ParseColorOption(option, bad);
    } catch (const EUsageError& pairError) {
      throw EUsageError(std::string(pairError.what()) + "; as a color stop list, " + asList);
    }
  }
  throw EUsageError(option + " needs two colors as START,END or a color stop list, not " + asList);
}

// A part's colours: START,END as it has always been read (hex digits without #, alpha dropped),
// a two-colour part with the default stops; any other text is a CSS colour stop list, the
// part's whole line, its first and last colours (as the bar shows them) the part's start and end.
void ParsePartOption(const std::string& option, const std::string& text,
                     std::optional<TColor>& start, std::optional<TColor>& end,
                     std::optional<TPartStops>& stops) {
  // The pair is tried before the stop list because the two forms overlap: "red,blue" could be
  // either. Taking it as a pair keeps its meaning of two plain colors.
  if (const auto pair = ReadColorPair(text)) {
    std::tie(start, end) = *pair;
    // Assigning a default TPartStops is not the same as leaving the optional empty: it gives the
    // part default stops, which replace those of a preset or of an earlier use of the option.
    stops = TPartStops{};
    return;
  }
  TStopLine line;
  try {
    line = ReadStopList(text);
  } catch (const ECssSyntaxError& error) {
    // RefusePartText doesn't return, so the code after the handler runs only with a line that was
    // read in full.
    RefusePartText(option, text, error);
  }
  TSplitLine split = SplitStopLine(line);
  start = split.start;
  end = split.end;
  // Start and end are taken out of `split` before this; after the move its stops must not be read
  // again.
  stops = std::move(split.stops);
}

// "WxH" as two whole numbers, checked when the mode (bar or button) is known.
std::pair<std::string, std::string> SplitSize(const std::string& text) {
  // Cuts at the first x in either case and checks nothing else. "12x34x5" becomes "12" and "34x5",
  // and ParseInt later refuses the second half; an empty half, as in "x380", is refused there too.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) throw EUsageError("--size needs WxH, not " + Quoted(text));
  return {text.substr(0, x), text.substr(x + 1)};
}

// Walks the arguments; an option's value is the next argument or follows "=".
class TArgumentReader {
 public:
  // The list is kept by reference, so it has to outlive the reader. ParseCommandLine makes the
  // reader as a local variable over its own parameter, which meets that.
  explicit TArgumentReader(const std::vector<std::string>& arguments) : FArguments(arguments) {}

  // Has to be asked before Next or NextPlain, as both index the list without a check of their own.
  bool AtEnd() const { return FNext >= FArguments.size(); }

  // The next argument; for "--name=value" only the name, the value kept for Value().
  std::string Next() {
    std::string argument = FArguments[FNext++];
    // Drops a value that the previous argument left unused, so it can't be handed to the option
    // now being read.
    FInlineValue.reset();
    if (argument.starts_with("--")) {
      const std::size_t equals = argument.find('=');
      // The name must have at least one character after the dashes. "--split=0.35" has its = at 7
      // and gives "--split" with "0.35" kept; "--=x" has it at 2 and stays whole, to be refused as
      // an unknown option. Only arguments with two dashes are cut, so "-p=file" isn't split
      // either.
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
    // The value after = goes first, even when it is empty: "--size=" gives an empty text and
    // doesn't take the next argument. The exchange clears it, so it is handed out once.
    if (FInlineValue) return *std::exchange(FInlineValue, std::nullopt);
    if (AtEnd()) throw EUsageError(option + " needs a value");
    // The next argument is taken whatever it looks like, dashes included. That is how "-p -" gets
    // its "-", and it also means "--codes --dither" names a file "--dither".
    return FArguments[FNext++];
  }

  // For options that are switches. Without this call "--dither=off" would pass and turn dithering
  // on, the text after = being ignored.
  void NoValue(const std::string& option) const {
    if (FInlineValue) throw EUsageError(option + " takes no value");
  }

 private:
  const std::vector<std::string>& FArguments;
  std::size_t FNext = 0;
  std::optional<std::string> FInlineValue;
};

// What the parse has seen beyond the options' values: the mode and which options of a mode.
struct TParseState {
  // Just a note that --button was seen. The choice of mode waits for the end of the arguments,
  // since a --gradient may still follow.
  bool buttonGiven = false;
  std::optional<std::string> size;  // --size as given
  std::string firstBarOption;       // the first option only the bar takes
  std::string firstGradientClash;   // the first option that --gradient does not take
};

// The options of a --gradient render: its size, its outputs, the smoothing and the contrast.
bool TakenWithGradient(const std::string& name) {
  // The names are compared after Next has cut off "=value". -p is missing because it depends on
  // the file: ParseCommandLine excuses it for a .cgp preset. --button is missing on purpose of the
  // check: together with --gradient it becomes the clash that CheckGradientMode reports.
  static const char* const names[] = {
      "--gradient", "--size",         "--dither",     "--no-dither",  "--depth",
      "--contrast", "--min-contrast", "--modern-css", "--native-css", "--tailwind",
      "--format",   "--help",         "--version"};
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// The reader's own message names the column and what was expected there.
TCssGradient ParseGradientOption(const std::string& text) {
  try {
    return ReadCssGradient(text);
  } catch (const ECssSyntaxError& error) {
    // Changes the type of the exception and keeps its text, so a bad gradient reaches the caller
    // as a usage error like other bad arguments.
    throw EUsageError(error.what());
  }
}

// Reads one bar option; false when the argument is none.
bool ParseBarOption(const std::string& name, TArgumentReader& reader, TBarOptions& bar) {
  // The reader is asked for a value only after a name has matched. A false result therefore leaves
  // it as it was, and ParseOption can go on to test its own names.
  if (name == "--split") {
    bar.split = ParseReal(name, reader.Value(name), 0, 1, "0 to 1");
  } else if (name == "--direction") {
    bar.splitDirection = ParseDirection(name, reader.Value(name), true);
  } else if (name == "--primary-orientation") {
    bar.orientation1 = ParseDirection(name, reader.Value(name), false);
  } else if (name == "--secondary-orientation") {
    bar.orientation2 = ParseDirection(name, reader.Value(name), false);
  } else if (name == "--primary") {
    // One option sets three fields together: start, end and stops. A repeated --primary replaces
    // all three, so no stops of the earlier one remain.
    ParsePartOption(name, reader.Value(name), bar.start1, bar.end1, bar.stops1);
  } else if (name == "--secondary") {
    ParsePartOption(name, reader.Value(name), bar.start2, bar.end2, bar.stops2);
  } else if (name == "--primary-space") {
    bar.space1 = ParseSpaceOption(name, reader.Value(name));
  } else if (name == "--secondary-space") {
    bar.space2 = ParseSpaceOption(name, reader.Value(name));
  } else if (name == "--primary-easing") {
    bar.easing1 = ParseEasingOption(name, reader.Value(name));
  } else if (name == "--secondary-easing") {
    bar.easing2 = ParseEasingOption(name, reader.Value(name));
  } else if (name == "--contrast") {
    // Repeats add up here, one color for each --contrast, whereas a repeat of the other options in
    // this chain replaces the earlier value.
    bar.contrastColors.push_back(ParseColorOption(name, reader.Value(name)));
  } else if (name == "--min-contrast") {
    // 1 and 21 are the ends of the scale of contrast ratios: equal colors give 1, black on white
    // gives 21.
    bar.minContrast = ParseReal(name, reader.Value(name), 1, 21, "1 to 21");
  } else if (name == "--dither" || name == "--no-dither") {
    reader.NoValue(name);
    // Both switches write the same field, so the later of the two on the command line wins.
    bar.dither = name == "--dither";
  } else if (name == "--depth") {
    const std::string depth = reader.Value(name);
    // Compared as text, not as a number, so "08" and "16.0" are refused as well.
    if (depth != "8" && depth != "16")
      throw EUsageError("--depth needs 8 or 16, not " + Quoted(depth));
    bar.depth = depth == "16" ? 16 : 8;
  } else {
    return false;
  }
  return true;
}

// Reads one option into `options`; false when the argument is not an option.
bool ParseOption(const std::string& name, TArgumentReader& reader, TCliOptions& options,
                 TParseState& state) {
  TButtonOptions& button = options.button;
  if (ParseBarOption(name, reader, options.bar)) {
    // Keeps the first name for the message of CheckButtonMode. The options that a gradient shares
    // with the bar, such as --dither and --contrast, are noted here too, so a button refuses them.
    if (state.firstBarOption.empty()) state.firstBarOption = name;
  } else if (name == "--help" || name == "--version") {
    reader.NoValue(name);
    options.command = name == "--help" ? TCliCommand::Help : TCliCommand::Version;
  } else if (name == "-p") {
    options.presetFile = reader.Value(name);
    // An empty name would mean no preset: the defaults, though a preset was asked for.
    if (options.presetFile.empty()) throw EUsageError("-p needs a file name, not \"\"");
  } else if (name == "--snippet") {
    // This output's kind is fixed by its option. The mode checks look up an extension only for
    // outputs of kind Image, so the file named here may have any extension or none.
    options.outputs.push_back({TOutputKind::Snippet, reader.Value(name)});
  } else if (name == "--codes") {
    options.outputs.push_back({TOutputKind::ColorCodes, reader.Value(name)});
  } else if (name == "--modern-css") {
    options.outputs.push_back({TOutputKind::ModernCss, reader.Value(name)});
  } else if (name == "--native-css") {
    options.outputs.push_back({TOutputKind::NativeCss, reader.Value(name)});
  } else if (name == "--tailwind") {
    options.outputs.push_back({TOutputKind::Tailwind, reader.Value(name)});
  } else if (name == "--gradient") {
    options.gradient = ParseGradientOption(reader.Value(name));
  } else if (name == "--format") {
    const std::string format = AsciiLowerCase(reader.Value(name));
    // Stored in the form of a file extension, lower case with a dot: "PNG" and ".png" both become
    // ".png". An empty value becomes ".", so a non-empty format means that the option was given.
    options.format = format.starts_with('.') ? format : "." + format;
  } else if (name == "--button") {
    reader.NoValue(name);
    // options.command is left alone here because ParseCommandLine returns as soon as it differs
    // from RenderBar; setting it now would skip the remaining arguments and the checks.
    state.buttonGiven = true;
  } else if (name == "--size") {
    // Kept as text because the upper limit differs: 500 for a button, larger constants for the bar
    // and the gradient. CheckSize reads it once the mode is known.
    state.size = reader.Value(name);
  } else if (name == "--radius") {
    button.radius = ParseInt(name, reader.Value(name), 0, 200);
  } else if (name == "--border") {
    button.border = ParseInt(name, reader.Value(name), 0, 100);
  } else if (name == "--frame") {
    button.frameColor = ParseHexColor(name, reader.Value(name));
  } else if (name == "--fill") {
    const std::string value = reader.Value(name);
    // Written for both outcomes, so "--fill none --fill 112233" ends with a solid interior: the
    // later color takes back the transparency.
    button.transparentFill = value == "none";
    if (!button.transparentFill) button.fillColor = ParseHexColor(name, value);
  } else if (name == "--square") {
    reader.NoValue(name);
    button.square = true;
  } else if (name == "--viewport") {
    button.viewportColor = ParseHexColor(name, reader.Value(name));
  } else {
    // Nothing was read from the reader. The caller decides whether the argument is an unknown
    // option or the name of an output.
    return false;
  }
  return true;
}

// Lets bar mode refuse options that would have no effect there. Both fill fields are tested
// because "--fill none" sets transparentFill and leaves fillColor as it was.
bool HasButtonOption(const TButtonOptions& b) {
  return b.radius || b.border || b.frameColor || b.fillColor || b.transparentFill || b.square ||
         b.viewportColor;
}

// --size within the limits of the mode's size fields.
void CheckSize(const TParseState& state, TCliOptions& options, int high) {
  // Without --size the width and height stay as they are, which leaves room for the defaults or
  // for a preset's own size.
  if (!state.size) return;
  const auto [width, height] = SplitSize(*state.size);
  options.width = ParseInt("--size", width, 1, high);
  options.height = ParseInt("--size", height, 1, high);
}

// The option that names an output and gives it its kind, or nullptr for a plain output.
const char* KindOption(TOutputKind kind) {
  // The result serves CheckStandardOutput both as a test and as text for its message. An option
  // that fixes a kind of output needs a case here, or --format would be accepted beside it.
  switch (kind) {
    case TOutputKind::Snippet:
      return "--snippet";
    case TOutputKind::ColorCodes:
      return "--codes";
    case TOutputKind::ModernCss:
      return "--modern-css";
    case TOutputKind::NativeCss:
      return "--native-css";
    case TOutputKind::Tailwind:
      return "--tailwind";
    default:
      return nullptr;
  }
}

// At most one output is the standard output, and --format says what it holds, unless the option
// that names it does.
void CheckStandardOutput(const TCliOptions& options) {
  // Points into options.outputs, which this function takes as const, so the pointer stays good to
  // the end.
  const TOutputFile* named = nullptr;
  for (const TOutputFile& output : options.outputs) {
    if (output.fileName != kStandardStream) continue;
    if (named) throw EUsageError("at most one output may be - (the standard output)");
    named = &output;
  }
  // A --format given is never empty: it holds at least the ".".
  if (!options.format.empty() && !named)
    throw EUsageError("--format applies only to an output named -");
  // `named` can't be null here: a format without an output named - was refused just above, so the
  // two tests have to stay in this order. The opposite case, a plain - without --format, passes
  // here and is refused by UnknownExtension when its kind is looked up.
  if (!options.format.empty() && KindOption(named->kind))
    throw EUsageError(std::string("--format does not apply to \"") + KindOption(named->kind) +
                      " -\": " + KindOption(named->kind) + " gives that output its kind");
  // The contrast report and the output's bytes would otherwise be mixed in one stream.
  if (named && !options.bar.contrastColors.empty())
    throw EUsageError("--contrast prints to the standard output, which the output - takes");
}

// The mode left when neither a gradient nor --button was given. The order of the checks decides
// which message a command line with several mistakes gets, since the first one throws.
void CheckBarMode(TCliOptions& options, const TParseState& state) {
  if (HasButtonOption(options.button)) throw EUsageError("button options need --button");
  for (const TOutputFile& output : options.outputs)
    if (output.kind == TOutputKind::NativeCss) throw EUsageError("--native-css needs --gradient");
  for (const TOutputFile& output : options.outputs)
    if (output.kind == TOutputKind::Tailwind) throw EUsageError("--tailwind needs --gradient");
  CheckSize(state, options, kBarSizeMax);
  CheckStandardOutput(options);
  // The outputs that take 16 bits: PNG images, and presets, which record the choice.
  bool depth16Output = false;
  // Image is also the provisional kind of a plain output, so the loop replaces it by what the
  // extension says: "line.glp" becomes Preset, "line.png" stays Image. The depth test comes after
  // that and relies on the settled kind.
  for (TOutputFile& output : options.outputs) {
    if (output.kind == TOutputKind::Image)
      output.kind = BarOutputKind(output.fileName, OutputExtension(output, options));
    depth16Output =
        depth16Output || output.kind == TOutputKind::Preset ||
        (output.kind == TOutputKind::Image && OutputExtension(output, options) == ".png");
  }
  if (options.bar.minContrast && options.bar.contrastColors.empty())
    throw EUsageError("--min-contrast needs --contrast");
  if (options.bar.depth == 16 && !depth16Output)
    throw EUsageError(
        "--depth 16 applies only to PNG images and .glp presets, and no output is one");
  // No output is needed when there is a --contrast color, because its report is a result in
  // itself.
  if (options.outputs.empty() && options.bar.contrastColors.empty())
    throw EUsageError("no output file given");
}

// A gradient's outputs: images, the SVG, design tokens and page of the gradient, and its preset;
// the bar's other texts (CSS code, .glp preset) describe the bar.
void CheckGradientOutput(TOutputFile& output, const TCliOptions& options) {
  // The kind came from an option such as --modern-css and needs no extension. --snippet and
  // --codes don't get this far: CheckGradientMode has refused them as clashes before it looks at
  // the outputs.
  if (output.kind != TOutputKind::Image) return;
  const std::string extension = OutputExtension(output, options);
  if (IsImageExtension(extension)) return;
  // Tested before BarOutputKind, which doesn't know the gradient preset's extension and would
  // report it as unknown.
  if (extension == kGradientPresetExtension) {
    output.kind = TOutputKind::GradientPreset;
    return;
  }
  // An unknown extension is told as for the bar.
  const TOutputKind kind = BarOutputKind(output.fileName, extension);
  // Of the text kinds the bar has, these three can also hold a gradient. Those left over, .css and
  // .glp, end in the error below.
  if (kind == TOutputKind::Svg || kind == TOutputKind::DesignTokens ||
      kind == TOutputKind::HtmlPage) {
    output.kind = kind;
    return;
  }
  throw EUsageError(
      "a gradient is written only as an image, .svg, .tokens.json, .html, a .cgp preset, "
      "--modern-css, --native-css or --tailwind, not as " +
      Quoted(output.fileName));
}

void CheckGradientMode(TCliOptions& options, const TParseState& state) {
  options.command = TCliCommand::RenderGradient;
  // Comes first so that a misplaced option is named itself, rather than an effect it has on the
  // size or the outputs.
  if (!state.firstGradientClash.empty())
    throw EUsageError(state.firstGradientClash + " cannot be used with " +
                      (options.gradient ? "--gradient" : "a .cgp preset"));
  // A preset gives its own size, which --size replaces.
  if (!IsGradientPresetFile(options.presetFile)) {
    // Set before CheckSize, which then overwrites them if --size was given. In the other order the
    // defaults would undo the user's size.
    options.width = kGradientDefaultWidth;
    options.height = kGradientDefaultHeight;
  }
  CheckSize(state, options, kRenderSizeMax);
  CheckStandardOutput(options);
  bool pngOutput = false;
  for (TOutputFile& output : options.outputs) {
    CheckGradientOutput(output, options);
    // Has to follow CheckGradientOutput, which turns a provisional Image into GradientPreset. Such
    // a preset counts as well as a PNG, because it accepts the 16-bit choice.
    pngOutput = pngOutput || output.kind == TOutputKind::GradientPreset ||
                (output.kind == TOutputKind::Image && OutputExtension(output, options) == ".png");
  }
  if (options.bar.minContrast && options.bar.contrastColors.empty())
    throw EUsageError("--min-contrast needs --contrast");
  if (options.bar.depth == 16 && !pngOutput)
    throw EUsageError(
        "--depth 16 applies only to PNG images and .cgp presets, and no output is one");
  if (options.outputs.empty() && options.bar.contrastColors.empty())
    throw EUsageError("no output file given");
}

// Reached only when there is no gradient and no .cgp preset; a .glp preset is refused by its file
// name, since -p isn't noted as a bar option.
void CheckButtonMode(TCliOptions& options, const TParseState& state) {
  options.command = TCliCommand::RenderButton;
  if (!options.presetFile.empty()) throw EUsageError("-p cannot be used with --button");
  if (!state.firstBarOption.empty())
    throw EUsageError(state.firstBarOption + " cannot be used with --button");
  CheckSize(state, options, 500);
  CheckStandardOutput(options);
  for (const TOutputFile& output : options.outputs) {
    // Plain outputs still have the kind Image here, as nothing in this mode changes it, so another
    // kind can only come from an option such as --snippet or --modern-css.
    if (output.kind != TOutputKind::Image) {
      throw EUsageError("a button is written only as an image, not with this option");
    }
    CheckButtonOutput(output.fileName, OutputExtension(output, options));
  }
  if (options.outputs.empty()) throw EUsageError("--button needs an output file");
}

}  // namespace

// Read as the window's color fields read what a person types.
TColor ParseColorOption(const std::string& option, const std::string& text) {
  // The check result holds a pixel only when the text was understood. Options as well as the
  // halves of a START,END pair come through here, so `option` is passed along for the message.
  const TColorTextCheck check = CheckColorText(text);
  if (!check.pixel) {
    throw EUsageError(option + " needs a color (RRGGBB, #RGB, RRGGBBAA, a CSS color name or " +
                      "function such as rgb() or oklch()), not " + Quoted(text));
  }
  return PixelToColor(*check.pixel);
}

// Judged by the name alone, in either case of letters; the file isn't opened. An empty name and
// the "-" of the standard input don't match, so a preset read from there is taken as one for the
// bar.
bool IsGradientPresetFile(const std::string& presetFile) {
  return AsciiLowerCase(presetFile).ends_with(kGradientPresetExtension);
}

std::string OutputExtension(const TOutputFile& output, const TCliOptions& options) {
  if (output.fileName == kStandardStream) return options.format;
  // Tested on the whole name before the general lookup, because this extension has two dots and
  // isn't just the part after the last one.
  if (AsciiLowerCase(output.fileName).ends_with(kDesignTokensExtension))
    return std::string(kDesignTokensExtension);
  return LowerCaseExtension(output.fileName);
}

TCliOptions ParseCommandLine(const std::vector<std::string>& arguments) {
  TCliOptions options;
  TParseState state;
  TArgumentReader reader(arguments);
  bool optionsEnded = false;
  while (!reader.AtEnd()) {
    // After "--" the argument is read without cutting at =, so a file named "--a=b.png" keeps its
    // full name.
    const std::string argument = optionsEnded ? reader.NextPlain() : reader.Next();
    if (optionsEnded) {
      options.outputs.push_back({TOutputKind::Image, argument});
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (ParseOption(argument, reader, options, state)) {
      // Returns before the mode checks, so "--help" works without an output. Arguments before it
      // have been parsed and may already have thrown; those after it aren't looked at.
      if (options.command != TCliCommand::RenderBar) return options;  // --help, --version
      // Relies on ParseOption having just stored this -p value in presetFile, so it judges the
      // current file and not an earlier one.
      const bool gradientPreset = argument == "-p" && IsGradientPresetFile(options.presetFile);
      if (state.firstGradientClash.empty() && !TakenWithGradient(argument) && !gradientPreset)
        state.firstGradientClash = argument;
    } else if (argument.size() > 1 && argument[0] == '-') {
      // A single "-" doesn't come here, because of the length test: it is the standard output and
      // is stored as an output below.
      throw EUsageError("unknown option " + Quoted(argument));
    } else {
      options.outputs.push_back({TOutputKind::Image, argument});  // kind settled below
    }
  }
  // The gradient is tested before the button so that "--button --gradient ..." is refused by the
  // clash check. With the order reversed, the button would be drawn and the gradient dropped
  // without a word.
  if (options.gradient || IsGradientPresetFile(options.presetFile))
    CheckGradientMode(options, state);
  else if (state.buttonGiven)
    CheckButtonMode(options, state);
  else
    CheckBarMode(options, state);
  return options;
}

// Points to a string literal, which lives as long as the program, so the caller has nothing to
// free.
const char* UsageText() { return kUsage; }
