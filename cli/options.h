// The command line of hueloom-render, read into a plain value before anything is rendered.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cssgradient/gradientmodel.h"
#include "cssgradient/gradientrender.h"
#include "gradient/partmix.h"
#include "gradient/partstops.h"
#include "gradient/types.h"

// The command line cannot be used as given; the message says why. Exit status 2.
class EUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an output file holds, chosen by its extension or by the option that named it.
enum class TOutputKind {
  Image,           // the bar or the button, in the format of the extension
  CssFile,         // ".css": the CSS code window's text
  HtmlPage,        // ".html": the page of "Make HTML"
  Preset,          // ".glp": the gradient line preset
  Svg,             // ".svg": the bar as a vector drawing
  DesignTokens,    // ".tokens.json": the bar's gradients as design tokens
  Snippet,         // --snippet: the CSS code as an HTML code snippet
  ColorCodes,      // --codes: the colour codes as plain text
  ModernCss,       // --modern-css: the CSS that draws the bar (or --gradient's plain form)
  NativeCss,       // --native-css: --gradient's own text, for the browsers to draw
  GradientPreset,  // ".cgp" with --gradient or -p FILE.cgp: the "Gradient" page's preset
  Tailwind,        // --tailwind: --gradient's Tailwind CSS 4 classes, one line
};

struct TOutputFile {
  TOutputKind kind;
  std::string fileName;

  bool operator==(const TOutputFile&) const = default;
};

// The button options that were given; the rest keep the button page's defaults. The size is
// shared with the bar (--size) and lives in TCliOptions.
struct TButtonOptions {
  std::optional<int> radius;
  std::optional<int> border;
  std::optional<TColor> frameColor;
  std::optional<TColor> fillColor;  // a colour: solid fill
  bool transparentFill = false;     // --fill none
  bool square = false;
  std::optional<TColor> viewportColor;
};

// The bar options that were given, each checked against its control's range; they replace the
// values of the defaults or of the preset.
struct TBarOptions {
  std::optional<double> split;
  std::optional<int> splitDirection;  // bdHorizontal, bdVertical or -1 (none)
  std::optional<int> orientation1, orientation2;
  std::optional<TColor> start1, end1, start2, end2;
  // Given with the colours by --primary and --secondary: the part's whole line, the default
  // stops for START,END.
  std::optional<TPartStops> stops1, stops2;
  std::optional<TMixSpace> space1, space2;
  std::optional<TEasing> easing1, easing2;
  std::vector<TColor> contrastColors;  // --contrast, in the order given
  std::optional<double> minContrast;
  // The smoothing choices; unset, the preset's (or a new window's: off, 8 bits) stand.
  std::optional<bool> dither;  // --dither, --no-dither
  std::optional<int> depth;    // bits per sample of PNG outputs
};

// The name that stands for the standard input (-p) or the standard output (an output).
inline constexpr const char* kStandardStream = "-";

enum class TCliCommand { RenderBar, RenderButton, RenderGradient, Help, Version };

struct TCliOptions {
  TCliCommand command = TCliCommand::RenderBar;
  std::string presetFile;            // empty: the settings of a new window; "-": the standard input
  std::optional<int> width, height;  // --size, for the bar or the button
  TBarOptions bar;                   // with --gradient, only its contrast and smoothing choices
  TButtonOptions button;
  std::optional<TCssGradient> gradient;  // --gradient, read
  std::vector<TOutputFile> outputs;      // in the order they are written
  // --format: the extension (".png") of an output named "-", which has none of its own.
  std::string format;
};

// The extension that chooses the writer of an output: its name's, or --format's for "-". A name
// ending in ".tokens.json" has that double extension, not ".json".
std::string OutputExtension(const TOutputFile& output, const TCliOptions& options);

// Whether -p names a CSS gradient preset, which draws its gradient as --gradient does: its name
// ends in ".cgp" in any case. Every other name, "-" among them, is a gradient line preset.
bool IsGradientPresetFile(const std::string& presetFile);

// Reads a colour in every form of the preset files' colour text (RRGGBB, #RGB, RRGGBBAA, CSS
// names, rgb(...)); alpha is dropped as the preset reader drops it. Throws EUsageError naming
// the option for a text that is none of those forms.
TColor ParseColorOption(const std::string& option, const std::string& text);

// Reads the arguments (without the program name). Throws EUsageError.
TCliOptions ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
const char* UsageText();
