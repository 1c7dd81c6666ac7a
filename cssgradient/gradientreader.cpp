/*
 * Parses a CSS gradient by recursive descent over a token cursor, filling one model as it goes.
 * Read decides from the leading token and a look ahead whether the text is a rule, a declaration
 * or a bare value, and brings the cursor to the gradient's name; ReadGradient then reads the name,
 * the optional prefix and the stops. These steps share the cursor and the model, so their order
 * matters: the kind is stored first because prefix and positions depend on it, and a hint goes
 * into the stop read last. Errors are thrown as ECssSyntaxError with the column of a token.
 */
#include "cssgradient/gradientreader.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "cssgradient/colorreader.h"
#include "cssgradient/easingtoken.h"
#include "cssgradient/textutil.h"

namespace {

using T = TCssTokenType;

struct TGradientName {
  std::string_view name;
  TGradientKind kind;
  bool repeating;
};
constexpr TGradientName kGradientNames[] = {
    {"linear-gradient", TGradientKind::linear, false},
    {"radial-gradient", TGradientKind::radial, false},
    {"conic-gradient", TGradientKind::conic, false},
    {"repeating-linear-gradient", TGradientKind::linear, true},
    {"repeating-radial-gradient", TGradientKind::radial, true},
    {"repeating-conic-gradient", TGradientKind::conic, true},
};

// The result points into the constant table, so it stays valid after the token has been taken. A
// bare word "linear-gradient" without its bracket is no function token and gives null.
const TGradientName* GradientNameOf(const TCssToken& token) {
  if (!token.Is(T::function)) return nullptr;
  for (const TGradientName& name : kGradientNames)
    if (NameIs(token, name.name)) return &name;
  return nullptr;
}

struct THueWord {
  std::string_view name;
  THueMethod method;
};
constexpr THueWord kHueWords[] = {{"shorter", THueMethod::shorter},
                                  {"longer", THueMethod::longer},
                                  {"increasing", THueMethod::increasing},
                                  {"decreasing", THueMethod::decreasing}};

struct TExtentWord {
  std::string_view name;
  TRadialExtent extent;
};
// TRadialExtent::explicitSize has no row: ReadRadii sets it when the size is written as radii.
constexpr TExtentWord kExtentWords[] = {{"closest-side", TRadialExtent::closestSide},
                                        {"closest-corner", TRadialExtent::closestCorner},
                                        {"farthest-side", TRadialExtent::farthestSide},
                                        {"farthest-corner", TRadialExtent::farthestCorner}};

struct TPositionWord {
  std::string_view name;
  TPositionKeyword keyword;
};
constexpr TPositionWord kPositionWords[] = {{"left", TPositionKeyword::left},
                                            {"center", TPositionKeyword::center},
                                            {"right", TPositionKeyword::right},
                                            {"top", TPositionKeyword::top},
                                            {"bottom", TPositionKeyword::bottom}};

// CSS Values 4's logical <position> keywords: they follow a writing mode, which an image of its
// own does not have.
constexpr std::string_view kLogicalPositionWords[] = {
    "x-start",   "x-end",        "y-start",    "y-end", "block-start",
    "block-end", "inline-start", "inline-end", "start", "end"};

// CSS Values 4's font-relative, viewport-percentage and container units.
constexpr std::string_view kRelativeUnits[] = {
    "em",    "rem",   "ex",    "rex", "cap", "rcap", "ch",    "rch",   "ic",   "ric", "lh",
    "rlh",   "vw",    "vh",    "vi",  "vb",  "vmin", "vmax",  "svw",   "svh",  "svi", "svb",
    "svmin", "svmax", "lvw",   "lvh", "lvi", "lvb",  "lvmin", "lvmax", "dvw",  "dvh", "dvi",
    "dvb",   "dvmin", "dvmax", "cqw", "cqh", "cqi",  "cqb",   "cqmin", "cqmax"};

// Looks an identifier up in a word table, whose length N is deduced from the array. Other token
// types are turned away first, since NameIs also matches the names of functions and dimensions.
template <class TWord, std::size_t N>
const TWord* WordOf(const TCssToken& token, const TWord (&words)[N]) {
  if (!token.Is(T::ident)) return nullptr;
  for (const TWord& word : words)
    if (NameIs(token, word.name)) return &word;
  return nullptr;
}

// Unlike WordOf this does not look at the token's type, because ReadLengthPercentage uses it on a
// dimension, whose name is its unit. A caller that wants a keyword checks for an identifier
// itself, as ReadPosition does.
template <std::size_t N>
const std::string_view* NameOf(const TCssToken& token, const std::string_view (&names)[N]) {
  for (const std::string_view& name : names)
    if (NameIs(token, name)) return &name;
  return nullptr;
}

// The type check matters for words that are also units: the dimension "1in" has the name "in",
// which by name alone would pass for the start of a color interpolation method.
bool IsIdent(const TCssToken& token, std::string_view keyword) {
  return token.Is(T::ident) && NameIs(token, keyword);
}

// A number counts whatever its value, so "45" in a linear prefix reaches ReadAngle and is refused
// there as no angle, instead of ending the prefix with a vaguer message.
bool IsNumeric(const TCssToken& token) {
  return token.Is(T::number) || token.Is(T::percentage) || token.Is(T::dimension);
}

// Where a value may stand: a numeric token, or a computed value (refused by name when read).
bool StartsValue(const TCssToken& token) { return IsNumeric(token) || IsComputedFunction(token); }

std::string Unit(const TCssToken& token) {
  return token.hasEscape ? DecodedName(token) : std::string(token.name);
}

// "a, b or c expected".
std::string Expected(std::initializer_list<std::string_view> items) {
  std::string text;
  std::size_t i = 0;
  for (const std::string_view item : items) {
    // Callers pass an empty item for a choice that is used up, such as the angle once a direction
    // has been read, so i counts the items actually named.
    if (item.empty()) continue;
    if (!text.empty()) text += ", ";
    text += item;
    ++i;
  }
  // The last separator becomes " or ", as in "an angle, "to" or "," expected". The quoted comma is
  // not mistaken for a separator, since a quote follows it and not a space. With a single item
  // last is npos, on which replace would throw, hence the test of i.
  const std::size_t last = text.rfind(", ");
  if (i > 1) text.replace(last, 2, " or ");
  return text + " expected";
}

// Good for one Read: FGradient starts from the model's defaults and is filled in place without a
// reset. A method that reads a part leaves the cursor just after it, except ReadStops, which stays
// on the closing bracket.
class TGradientReader {
 public:
  TGradientReader(std::string_view text, TGradientTextOptions options)
      : FText(text), FCursor(text), FOptions(options) {}

  // The order of the tests matters. The rule test comes before the declaration test because a
  // selector such as "div", or even "background", is an identifier too. Whatever is left goes to
  // ReadGradient, whose own check refuses "#fff" or an empty text.
  TCssGradient Read() {
    const TCssToken first = Next();
    if (!GradientNameOf(first) && StartsRule()) {
      ReadRuleStart();
      ReadGradient();
      return FGradient;
    }
    if (first.Is(T::ident)) {
      ReadDeclarationStart(first);
      ReadGradient();
      return FGradient;
    }
    ReadGradient();
    // Just the bare value is held to its end; the two paths above return right after the gradient
    // and leave later layers and declarations unread.
    if (!Next().Is(T::end)) Fail("the end of the text expected", Next());
    return FGradient;
  }

 private:
  [[noreturn]] void Fail(std::string_view problem, int column) const {
    throw ECssSyntaxError(FText, problem, column);
  }
  [[noreturn]] void Fail(std::string_view problem, const TCssToken& at) const {
    Fail(problem, at.column);
  }

  // Shows the next token without taking it, so repeated calls give the same token until
  // FCursor.Take(). Code that needs a token's data after a Take keeps a copy or a pointer into a
  // table, not this reference.
  const TCssToken& Next() {
    FCursor.SkipWhitespace();
    return FCursor.Peek();
  }

  void RefuseComputed(const TCssToken& token) const {
    if (IsComputedFunction(token))
      Fail(AsciiLowerCase(DecodedName(token)) + "() is not supported", token);
  }

  // A literal such as 1e400 is beyond the range of a double; the check keeps infinities and NaN
  // out of the model.
  void Finite(double value, const TCssToken& token) const {
    if (!std::isfinite(value)) Fail("a number within range expected", token);
  }

  // ---- the declaration ----

  // Past "background:" or "background-image:" and whatever comes before the value's first
  // gradient: other layers and components, in and out of brackets, up to the end of the value.
  void ReadDeclarationStart(const TCssToken& property) {
    if (!IsIdent(property, "background") && !IsIdent(property, "background-image"))
      Fail("a gradient or a background declaration expected", property);
    ReadPropertyColon();
    if (!SkipToGradient(false)) Fail("a gradient expected", Next());
  }

  void ReadPropertyColon() {
    FCursor.Take();
    if (!Next().Is(T::colon)) Fail("\":\" expected", Next());
    FCursor.Take();
  }

  // Takes the value's tokens before its first gradient; false at the value's end (the text's,
  // a ";" or, inside a rule, its "}"), where the cursor stays.
  bool SkipToGradient(bool inRule) {
    std::size_t depth = 0;
    // A gradient inside brackets does not count: in "image(linear-gradient(red, red)),
    // radial-gradient(red, blue)" the linear one is met at depth 1 and passed over, the radial one
    // at depth 0 is found. Depth is a counter and not a recursion, so deep nesting costs no stack.
    for (const TCssToken* token = &Next(); depth > 0 || !GradientNameOf(*token); token = &Next()) {
      if (token->Is(T::end)) return false;
      if (depth == 0 && (token->Is(T::semicolon) || (inRule && token->Is(T::closeBrace))))
        return false;
      // Refused at the top level, where what they stand for could be a gradient. Other computed
      // functions, such as a calc() in a position, are skipped like any component.
      if (depth == 0 && (NameIs(*token, "var") || NameIs(*token, "env") || NameIs(*token, "attr")))
        RefuseComputed(*token);
      // A function token brings its opening bracket with it, so it deepens the nesting too. A
      // stray closing bracket at depth 0 is ignored, which keeps the unsigned depth from wrapping.
      if (token->Is(T::function) || token->Is(T::openParen))
        ++depth;
      else if (token->Is(T::closeParen) && depth > 0)
        --depth;
      FCursor.Take();
    }
    return true;
  }

  // ---- the rule ----

  // Whether a "{" comes before the text's end or a ";": a selector and its block.
  bool StartsRule() const {
    // A second cursor over the whole text, so FCursor stays where it is. Whichever of "{", ";" and
    // the end comes first decides: "background: red; ..." stops at the ";" and is read as a
    // declaration.
    TCssTokenCursor ahead(FText);
    for (;; ahead.Take()) {
      const TCssToken& token = ahead.Peek();
      if (token.Is(T::openBrace)) return true;
      if (token.Is(T::end) || token.Is(T::semicolon)) return false;
    }
  }

  // Past the selector, the "{" and the block's declarations before the first background or
  // background-image declaration that holds a gradient, up to that gradient. A rule nested in
  // the block (in @media, or CSS Nesting's) is searched as the block goes.
  void ReadRuleStart() {
    // Counts the open braces: 0 in the selector, 1 in the rule's block, 2 or more in nested
    // blocks.
    int open = 0;
    for (;;) {
      const TCssToken& token = Next();
      // A "}" met with one brace open closes the rule, so a second rule after it is not searched.
      if (token.Is(T::end) || (token.Is(T::closeBrace) && open <= 1))
        Fail("a background declaration with a gradient expected", token);
      // A braced value needs no case of its own: "--x: {a;b};" raises the count to 2 and brings it
      // back to 1 before the next declaration.
      if (token.Is(T::openBrace) || token.Is(T::closeBrace) || token.Is(T::semicolon)) {
        open += token.Is(T::openBrace) ? 1 : token.Is(T::closeBrace) ? -1 : 0;
        FCursor.Take();
        continue;
      }
      // Before the first "{" the same word belongs to the selector, as in "background { color: red
      // }", where no colon is due.
      const bool background =
          open > 0 && (IsIdent(token, "background") || IsIdent(token, "background-image"));
      if (background) ReadPropertyColon();
      // Without a gradient the cursor is left on the declaration's ";" or "}" or at the end, and
      // SkipDeclaration goes on from there, so the search continues with the next declaration.
      if (background && SkipToGradient(true)) return;
      SkipDeclaration();
    }
  }

  // Takes a declaration (or a nested rule's selector) up to its ";" (taken), or a "{" or "}"
  // (left).
  void SkipDeclaration() {
    // Inside round or square brackets a ";" or a brace belongs to the value and does not end it.
    // The text's end stops the loop at any depth, as a bracket may be left open.
    for (std::size_t depth = 0;; FCursor.Take()) {
      const TCssToken& token = FCursor.Peek();
      if (token.Is(T::end)) return;
      if (depth == 0 && (token.Is(T::closeBrace) || token.Is(T::openBrace))) return;
      if (depth == 0 && token.Is(T::semicolon)) {
        FCursor.Take();
        return;
      }
      if (token.Is(T::function) || token.Is(T::openParen) || token.Is(T::openBracket))
        ++depth;
      else if ((token.Is(T::closeParen) || token.Is(T::closeBracket)) && depth > 0)
        --depth;
    }
  }

  // ---- the gradient ----

  void ReadGradient() {
    const TCssToken name = Next();
    RefuseComputed(name);
    const TGradientName* found = GradientNameOf(name);
    if (!found) Fail("a gradient expected", name);
    FCursor.Take();
    // Stored before the rest is read: ReadPrefix branches on the kind, and ReadLinePosition reads
    // angles for a conic gradient and lengths otherwise.
    FGradient.kind = found->kind;
    FGradient.repeating = found->repeating;
    // True when at least one part of the prefix was read, after which a comma is due. Without a
    // prefix the first argument has to be a stop, and an error there also names the prefix's
    // choices.
    const bool prefix = ReadPrefix();
    if (prefix) {
      if (!Next().Is(T::comma)) Fail(FAfterPrefix, Next());
      FCursor.Take();
    }
    ReadStops(!prefix);
    FCursor.Take();  // the ")" that ReadStops stopped at
  }

  bool ReadPrefix() {
    switch (FGradient.kind) {
      case TGradientKind::linear:
        return ReadLinearPrefix();
      case TGradientKind::radial:
        return ReadRadialPrefix();
      case TGradientKind::conic:
        return ReadConicPrefix();
    }
    return false;
  }

  std::string_view FirstArgumentExpected() const {
    switch (FGradient.kind) {
      case TGradientKind::linear:
        return "an angle, \"to\", \"in\" or a color stop expected";
      case TGradientKind::radial:
        return "a shape, a size, \"at\", \"in\" or a color stop expected";
      case TGradientKind::conic:
        return "\"from\", \"at\", \"in\" or a color stop expected";
    }
    return {};
  }

  // [ [ <angle> | <zero> | to <side-or-corner> ] || <color-interpolation-method> ]
  bool ReadLinearPrefix() {
    // Each part is taken at most once, in either order; a repeated one ends the loop and fails the
    // comma check in ReadGradient. In "45deg in srgb 45deg" both flags are set at the second
    // angle, so the message offers the comma alone.
    bool direction = false, method = false;
    for (;;) {
      const TCssToken& token = Next();
      if (!method && IsIdent(token, "in")) {
        ReadMethod();
        method = true;
      } else if (!direction && IsIdent(token, "to")) {
        ReadSideOrCorner();
        direction = true;
      } else if (!direction && StartsValue(token)) {
        FGradient.direction.angle = ReadAngle();
        direction = true;
      } else {
        break;
      }
    }
    FAfterPrefix = Expected(
        {direction ? "" : "an angle", direction ? "" : "\"to\"", method ? "" : "\"in\"", "\",\""});
    return direction || method;
  }

  // to [ left | right ] || [ top | bottom ]. `to bottom` is the default direction itself.
  void ReadSideOrCorner() {
    FCursor.Take();
    TLinearDirection& direction = FGradient.direction;
    for (int words = 0; words < 2; ++words) {
      const TCssToken& token = Next();
      const bool horizontal = IsIdent(token, "left") || IsIdent(token, "right");
      const bool vertical = IsIdent(token, "top") || IsIdent(token, "bottom");
      if (words == 1 && !horizontal && !vertical) break;
      if (words == 0 && !horizontal && !vertical) Fail("a side or corner expected", token);
      // Relies on both sides being none at the start. A second word for the same axis is refused
      // by naming the other axis: "to left right" asks for "top" or "bottom".
      if (horizontal && direction.toX != THorizontalSide::none)
        Fail("\"top\" or \"bottom\" expected", token);
      if (vertical && direction.toY != TVerticalSide::none)
        Fail("\"left\" or \"right\" expected", token);
      if (horizontal)
        direction.toX = IsIdent(token, "left") ? THorizontalSide::left : THorizontalSide::right;
      else
        direction.toY = IsIdent(token, "top") ? TVerticalSide::top : TVerticalSide::bottom;
      FCursor.Take();
    }
    // Bottom on its own is folded into the default; "to bottom right" keeps both sides.
    if (direction.toX == THorizontalSide::none && direction.toY == TVerticalSide::bottom)
      direction = TLinearDirection{};
  }

  // in [ <rectangular-color-space> | <polar-color-space> <hue-interpolation-method>? ]
  void ReadMethod() {
    FCursor.Take();
    const TCssToken& name = Next();
    if (name.Is(T::ident) && name.name.starts_with("--"))
      Fail("custom color spaces are not supported", name);
    const TInterpolationSpaceName* space = WordOf(name, kInterpolationSpaces);
    if (!space) Fail("a color space expected", name);
    // The hue words are optional, so shorter is stored up front and overwritten below if one
    // follows.
    FGradient.interpolation = {TInterpolationKind::css, space->space, THueMethod::shorter};
    FCursor.Take();
    const TCssToken& hue = Next();
    const THueWord* method = WordOf(hue, kHueWords);
    if (!method) return;
    if (!IsPolarSpace(space->space))
      Fail("a hue interpolation method is for polar color spaces only", hue);
    FGradient.interpolation.hue = method->method;
    FCursor.Take();
    if (!IsIdent(Next(), "hue")) Fail("\"hue\" expected", Next());
    FCursor.Take();
  }

  // [ [ <radial-shape> || <radial-size> ]? [ at <position> ]? ] || <color-interpolation-method>
  bool ReadRadialPrefix() {
    // Shape, size and position must stand together on one side of "in": ReadRadialGeometry reads
    // them in one go and runs at most once. geometryOpen therefore serves the message: after
    // "circle in srgb" a comma alone is offered, while after "circle" a size, "at" and "in" still
    // are.
    bool geometryOpen = true, method = false;
    TRadialGeometryRead read;
    for (;;) {
      const TCssToken& token = Next();
      if (!method && IsIdent(token, "in")) {
        ReadMethod();
        method = true;
        if (read.Any()) geometryOpen = false;
      } else if (geometryOpen && !read.Any() && StartsRadialGeometry(token)) {
        read = ReadRadialGeometry();
      } else {
        break;
      }
    }
    const bool open = geometryOpen && !read.at;
    FAfterPrefix =
        Expected({open && !read.shape ? "a shape" : "", open && !read.size ? "a size" : "",
                  open ? "\"at\"" : "", method ? "" : "\"in\"", "\",\""});
    return read.Any() || method;
  }

  struct TRadialGeometryRead {
    bool shape = false;
    bool size = false;
    bool at = false;
    bool Any() const { return shape || size || at; }
  };

  // Mirrors the branches of ReadRadialGeometry: a token accepted here makes that method read
  // something or throw, so the loop in ReadRadialPrefix cannot call it again without progress.
  bool StartsRadialGeometry(const TCssToken& token) const {
    return IsIdent(token, "circle") || IsIdent(token, "ellipse") || IsIdent(token, "at") ||
           WordOf(token, kExtentWords) || StartsValue(token);
  }

  TRadialGeometryRead ReadRadialGeometry() {
    TRadialGeometryRead read;
    TRadialSize& size = FGradient.size;
    std::vector<TCssToken> radii;
    std::optional<TCssToken> shapeToken;
    for (int words = 0; words < 2; ++words) {
      const TCssToken& token = Next();
      const TExtentWord* extent = WordOf(token, kExtentWords);
      if (!read.shape && (IsIdent(token, "circle") || IsIdent(token, "ellipse"))) {
        size.shape = IsIdent(token, "circle") ? TRadialShape::circle : TRadialShape::ellipse;
        read.shape = true;
        shapeToken = token;
        FCursor.Take();
      } else if (!read.size && extent) {
        size.extent = extent->extent;
        read.size = true;
        FCursor.Take();
      } else if (!read.size && StartsValue(token)) {
        radii = ReadRadii();
        read.size = true;
      } else {
        break;
      }
    }
    // Put off until after the loop, because the shape may follow the radii, as in "20% 30px
    // ellipse".
    if (!radii.empty()) CheckRadii(radii, shapeToken);
    if (IsIdent(Next(), "at")) {
      FCursor.Take();
      FGradient.position = ReadPosition();
      read.at = true;
    }
    return read;
  }

  // One or two radii, each a non-negative length-percentage, into the size; their tokens back.
  std::vector<TCssToken> ReadRadii() {
    std::vector<TCssToken> tokens;
    TLengthPercentage radius[2];
    for (int i = 0; i < 2 && (i == 0 || StartsValue(Next())); ++i) {
      tokens.push_back(Next());
      radius[i] = ReadLengthPercentage();
      if (radius[i].px < 0 || radius[i].percent < 0)
        Fail("a length or percentage of 0 or more expected", tokens.back());
    }
    TRadialSize& size = FGradient.size;
    size.extent = TRadialExtent::explicitSize;
    size.radiusX = radius[0];
    size.radiusY = tokens.size() == 2 ? radius[1] : TLengthPercentage{};
    return tokens;
  }

  // CSS Images: a circle's size is one <length> (a percentage has no meaning for a circle), an
  // ellipse's two <length-percentage>s; without a shape, one length makes a circle, two an ellipse.
  void CheckRadii(const std::vector<TCssToken>& radii, const std::optional<TCssToken>& shape) {
    TRadialSize& size = FGradient.size;
    // The optional token tells whether a shape was written, which size.shape cannot, as it holds a
    // value either way: "10px" alone becomes a circle, "ellipse 10px" is refused.
    if (radii.size() == 1) {
      if (shape && size.shape == TRadialShape::ellipse)
        Fail("two radii expected for an ellipse", radii[0]);
      if (radii[0].Is(T::percentage))
        Fail("a length expected (a circle's radius cannot be a percentage)", radii[0]);
      size.shape = TRadialShape::circle;
    } else {
      if (shape && size.shape == TRadialShape::circle)
        Fail("one radius expected for a circle", radii[1]);
      size.shape = TRadialShape::ellipse;
    }
  }

  // [ [ from [ <angle> | <zero> ] ]? [ at <position> ]? ] || <color-interpolation-method>
  bool ReadConicPrefix() {
    // ReadConicGeometry reads "from" and "at" together, in that order, so in "at center from
    // 10deg" the "from" ends the loop and the message offers "in" or a comma.
    bool geometryOpen = true, method = false, from = false, at = false;
    for (;;) {
      const TCssToken& token = Next();
      if (!method && IsIdent(token, "in")) {
        ReadMethod();
        method = true;
        if (from || at) geometryOpen = false;
      } else if (geometryOpen && !from && !at && (IsIdent(token, "from") || IsIdent(token, "at"))) {
        ReadConicGeometry(from, at);
      } else {
        break;
      }
    }
    const bool open = geometryOpen && !at;
    FAfterPrefix = Expected(
        {open && !from ? "\"from\"" : "", open ? "\"at\"" : "", method ? "" : "\"in\"", "\",\""});
    return from || at || method;
  }

  void ReadConicGeometry(bool& from, bool& at) {
    if (IsIdent(Next(), "from")) {
      FCursor.Take();
      FGradient.fromAngle = ReadAngle();
      from = true;
    }
    if (IsIdent(Next(), "at")) {
      FCursor.Take();
      FGradient.position = ReadPosition();
      at = true;
    }
  }

  // ---- values ----

  double ReadAngle() {
    // Degrees are kept as written and not brought into one turn: "1turn" gives 360 and "-0.25turn"
    // gives -90. Of the plain numbers, 0 alone is an angle.
    const TCssToken token = Next();
    RefuseComputed(token);
    std::optional<double> degrees;
    if (token.Is(T::dimension))
      degrees = AngleToDegrees(token.value, Unit(token));
    else if (token.Is(T::number) && token.value == 0)
      degrees = 0;
    if (!degrees) Fail("an angle expected", token);
    Finite(*degrees, token);
    FCursor.Take();
    return *degrees;
  }

  // A <length-percentage> with the lengths in px and absolute units, the unitless 0 among them.
  TLengthPercentage ReadLengthPercentage() {
    const TCssToken token = Next();
    RefuseComputed(token);
    TLengthPercentage value;
    if (token.Is(T::percentage)) {
      value = TLengthPercentage::Percent(token.value);
    } else if (token.Is(T::number) && token.value == 0) {
      value = {};
    } else if (token.Is(T::dimension)) {
      const std::string unit = Unit(token);
      const std::optional<double> px = AbsoluteLengthToPx(token.value, unit);
      if (!px && NameOf(token, kRelativeUnits))
        Fail("the relative unit " + AsciiLowerCase(unit) + " is not supported", token);
      if (!px) Fail("a length or percentage expected", token);
      value = TLengthPercentage::Px(*px);
    } else {
      Fail("a length or percentage expected", token);
    }
    // One of the two fields is 0 here, so the sum is finite exactly when the value read is.
    Finite(value.px + value.percent, token);
    FCursor.Take();
    return value;
  }

  // A stop's or a hint's place: a length-percentage, or around a conic gradient an angle or a
  // percentage (the unitless 0 in both).
  TLinePosition ReadLinePosition() {
    if (FGradient.kind != TGradientKind::conic) {
      const TLengthPercentage value = ReadLengthPercentage();
      return {value.px, value.percent};
    }
    const TCssToken token = Next();
    RefuseComputed(token);
    TLinePosition position;
    if (token.Is(T::percentage)) {
      position = TLinePosition::Percent(token.value);
    } else if (token.Is(T::dimension) || (token.Is(T::number) && token.value == 0)) {
      const std::optional<double> degrees =
          token.Is(T::number) ? 0.0 : AngleToDegrees(token.value, Unit(token));
      if (!degrees) Fail("an angle or percentage expected", token);
      position = TLinePosition::Degrees(*degrees);
    } else {
      Fail("an angle or percentage expected", token);
    }
    Finite(position.amount + position.percent, token);
    FCursor.Take();
    return position;
  }

  // The 1, 2 or 4 words of a <position> (CSS Values 4), read as far as they go.
  TGradientPosition ReadPosition() {
    const TCssToken first = Next();
    TPositionPart parts[4];
    std::size_t count = 0;
    // Gathers the parts without judging their number or order, which is left to ResolvePosition;
    // no parts at all, as in "at,", are refused there too. The error then points at the position's
    // first token.
    while (count < 4) {
      const TCssToken& token = Next();
      if (const TPositionWord* word = WordOf(token, kPositionWords)) {
        parts[count++].keyword = word->keyword;
        FCursor.Take();
      } else if (StartsValue(token)) {
        parts[count++].length = ReadLengthPercentage();
      } else {
        // Another identifier may rightly follow a position, such as "in", so it just ends the
        // reading; the logical keywords are picked out to be refused by name.
        if (token.Is(T::ident))
          if (const std::string_view* logical = NameOf(token, kLogicalPositionWords))
            Fail("the logical keyword " + std::string(*logical) + " is not supported", token);
        break;
      }
    }
    const std::optional<TGradientPosition> position = ResolvePosition({parts, count});
    if (!position) Fail("a position expected", first);
    return *position;
  }

  // ---- the stops ----

  // <color-stop-list> = <color-stop> , [ <color-hint>? , <color-stop> ]#? : a hint always has a
  // stop on either side. Stops at the ")" after the last stop.
  void ReadStops(bool firstArgument) {
    // Read before the loop, so that stops is not empty when ReadHint and AfterStopExpected call
    // back() on it.
    ReadStop(firstArgument ? FirstArgumentExpected() : "a color stop expected");
    for (;;) {
      const TCssToken& token = Next();
      if (token.Is(T::closeParen)) return;
      if (!token.Is(T::comma)) Fail(AfterStopExpected(), token);
      FCursor.Take();
      // After a hint a comma and a stop are required, so two hints in a row are refused: in "red,
      // 10%, 20%, blue" the error is at the 20%.
      if (ReadHint()) {
        const TCssToken& after = Next();
        if (after.Is(T::closeParen) || after.Is(T::end))
          Fail("a color stop after the transition hint expected", after);
        if (!after.Is(T::comma)) Fail("\",\" expected", after);
        FCursor.Take();
      }
      ReadStop("a color stop expected");
    }
  }

  // A transition hint, or with easing hints an easing, into the stop before it.
  bool ReadHint() {
    const TCssToken& token = Next();
    if (StartsValue(token)) {
      FGradient.stops.back().hintAfter = TColorHint{ReadLinePosition()};
      return true;
    }
    // Without the option a word such as "ease-in" goes on to ReadStop, which refuses it as no
    // color.
    if (!FOptions.easingHints || !StartsEasing(token)) return false;
    FGradient.stops.back().hintAfter = TColorHint{{}, ReadEasingToken(FCursor)};
    return true;
  }

  std::string AfterStopExpected() const {
    const TColorStop& stop = FGradient.stops.back();
    return Expected({!stop.position         ? "a position"
                     : !stop.secondPosition ? "a second position"
                                            : "",
                     "\",\"", "\")\""});
  }

  void ReadStop(std::string_view expected) {
    const TCssToken first = Next();
    if (!first.Is(T::hash) && !first.Is(T::ident) && !first.Is(T::function)) Fail(expected, first);
    TColorStop stop;
    try {
      stop.color = ReadCssColor(FCursor);
    } catch (const ECssSyntaxError& error) {
      // The color reader's general refusal at the stop's first token gives way to the caller's
      // wording. The test compares the text of the problem, so a change of that text in the color
      // reader must be made here too. Errors inside a color, like the one for "rgb(1 2)", keep
      // their problem and column.
      if (error.Column() == first.column && error.Problem() == "a color expected")
        Fail(expected, first);
      Fail(error.Problem(), error.Column());
    }
    if (StartsValue(Next())) stop.position = ReadLinePosition();
    if (stop.position && StartsValue(Next())) stop.secondPosition = ReadLinePosition();
    FGradient.stops.push_back(stop);
  }

  // A view, so the caller's text must outlive the reader; errors quote from it.
  std::string_view FText;
  TCssTokenCursor FCursor;
  TCssGradient FGradient;
  std::string FAfterPrefix;
  TGradientTextOptions FOptions;
};

}  // namespace

TCssGradient ReadCssGradient(std::string_view text, TGradientTextOptions options) {
  return TGradientReader(text, options).Read();
}
