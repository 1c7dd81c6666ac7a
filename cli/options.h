// The command line of hueloom-render, read into a plain value before anything is rendered.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gradient/types.h"

// The command line cannot be used as given; the message says why. Exit status 2.
class EUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an output file holds, chosen by its extension or by the option that named it.
enum class TOutputKind {
  Image,       // the bar or the button, in the format of the extension
  CssFile,     // ".css": the CSS code window's text
  HtmlPage,    // ".html": the page of "Make HTML"
  Preset,      // ".glp": the gradient line preset
  Snippet,     // --snippet: the CSS code as an HTML code snippet
  ColorCodes,  // --codes: the colour codes as plain text
  ModernCss,   // --modern-css: the CSS that draws the bar without an image
};

struct TOutputFile {
  TOutputKind kind;
  std::string fileName;

  bool operator==(const TOutputFile&) const = default;
};

// The button options that were given; the rest keep the button page's defaults.
struct TButtonOptions {
  std::optional<int> width, height;
  std::optional<int> radius;
  std::optional<int> border;
  std::optional<TColor> frameColor;
  std::optional<TColor> fillColor;  // a colour: solid fill
  bool transparentFill = false;     // --fill none
  bool square = false;
  std::optional<TColor> viewportColor;
};

enum class TCliCommand { RenderBar, RenderButton, Help, Version };

struct TCliOptions {
  TCliCommand command = TCliCommand::RenderBar;
  std::string presetFile;  // empty: the settings of a new window
  TButtonOptions button;
  std::vector<TOutputFile> outputs;  // in the order they are written
};

// Reads the arguments (without the program name). Throws EUsageError.
TCliOptions ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
const char* UsageText();
