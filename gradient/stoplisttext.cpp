/*
 * Turns a CSS colour stop list into a line of stops and back. Reading has two phases:
 * TStopListReader walks the tokens once and records what was written, then FixedPlaces fills in
 * and raises places, after which ReadStopList can hold midpoints between their neighbours. Syntax
 * errors carry the column of the offending token. Writing leaves out just those places that
 * reading would supply again, so the text gives back the same line.
 */
#include "gradient/stoplisttext.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "cssgradient/colorreader.h"
#include "cssgradient/colorwriter.h"
#include "cssgradient/csstokens.h"
#include "cssgradient/easingtoken.h"
#include "cssgradient/textutil.h"

namespace {

using T = TCssTokenType;

// A stop as read, its places not yet fixed up.
struct TReadStop {
  TCssColor color;
  // Empty when the stop was written without a place; FixedPlaces supplies one later.
  std::optional<double> position;
  // Kept as written, because the places on either side may not be known until the whole list is
  // read. At most one of this and easingAfter is set, as Read takes a single hint between stops.
  std::optional<double> midpointAfter;
  std::optional<TEasing> easingAfter;
};

class TStopListReader {
 public:
  // Keeps a view of the text, not a copy, so the text must outlive the reader.
  explicit TStopListReader(std::string_view text) : FText(text), FCursor(text) {}

  // Call once: it uses up the cursor and moves the stops out. A stop comes first, then comma,
  // optional hint with its own comma, and another stop, so a hint can't end the list.
  std::vector<TReadStop> Read() {
    ReadStop();
    for (;;) {
      const TCssToken& token = Next();
      if (token.Is(T::end)) break;
      if (!token.Is(T::comma)) Fail(AfterStopExpected(), token);
      FCursor.Take();
      if (ReadHint()) {
        const TCssToken& after = Next();
        if (after.Is(T::end)) Fail("a color stop after the hint expected", after);
        if (!after.Is(T::comma)) Fail("\",\" expected", after);
        FCursor.Take();
      }
      ReadStop();
    }
    // Counted after two-place stops have become two, so a list can exceed the limit with fewer
    // written stops. The error points at column 1 because it concerns the whole list.
    const int count = int(FStops.size());
    if (count < kLineStopsMin || count > kLineStopsMax)
      throw ECssSyntaxError(FText,
                            std::to_string(kLineStopsMin) + " to " + std::to_string(kLineStopsMax) +
                                " color stops expected, not " + std::to_string(count),
                            1);
    return std::move(FStops);
  }

 private:
  const TCssToken& Next() {
    FCursor.SkipWhitespace();
    return FCursor.Peek();
  }

  [[noreturn]] void Fail(const std::string& problem, const TCssToken& at) const {
    throw ECssSyntaxError(FText, problem, at.column);
  }

  // Tells what could still follow the last stop: after "red" a position, after "red 10%" a second
  // one, after "red 10% 20%" only a comma or the end. Needs at least one stop read.
  std::string AfterStopExpected() const {
    if (!FStops.back().position) return "a position, \",\" or the end expected";
    if (!FLastStopHadTwoPlaces) return "a second position, \",\" or the end expected";
    return "\",\" or the end expected";
  }

  // Takes the token at the cursor, so callers look with Next first to get past whitespace. A bare
  // 0 passes without a unit; other plain numbers don't.
  double ReadPercent(const char* what) {
    const TCssToken token = FCursor.Take();
    const bool zero = token.Is(T::number) && token.value == 0;
    if (!token.Is(T::percentage) && !zero) Fail(std::string(what) + " in % expected", token);
    if (!(token.value >= 0 && token.value <= 100))
      Fail(std::string(what) + " from 0% to 100% expected", token);
    return token.value;
  }

  static bool StartsNumber(const TCssToken& token) {
    // Dimensions count too, so that "50px" reaches ReadPercent and is reported as a position not
    // in %, rather than as an unexpected token.
    return token.Is(T::percentage) || token.Is(T::number) || token.Is(T::dimension);
  }

  // Attaches a hint to the stop read last, the second one if that stop had two places. On false
  // nothing but whitespace is consumed, and ReadStop can read the same token as a colour.
  bool ReadHint() {
    const TCssToken& token = Next();
    if (StartsNumber(token)) {
      FStops.back().midpointAfter = ReadPercent("a midpoint");
      return true;
    }
    if (!StartsEasing(token)) return false;
    FStops.back().easingAfter = ReadEasingToken(FCursor);
    return true;
  }

  void ReadStop() {
    // A copy, since its column is still needed after ReadCssColor has moved the cursor.
    const TCssToken first = Next();
    if (first.Is(T::end) || first.Is(T::comma) || StartsEasing(first) || StartsNumber(first))
      Fail("a color stop expected", first);
    TReadStop stop;
    try {
      stop.color = ReadCssColor(FCursor);
    } catch (const ECssSyntaxError& error) {
      // A failure on the very first token means there is no colour at all, so it is reworded for
      // stops. Errors further in, as in "rgb(1 2)", keep their own wording and column.
      if (error.Column() == first.column && error.Problem() == "a color expected")
        Fail("a color stop expected", first);
      throw ECssSyntaxError(FText, error.Problem(), error.Column());
    }
    if (StartsNumber(Next())) stop.position = ReadPercent("a position");
    FStops.push_back(stop);
    FLastStopHadTwoPlaces = stop.position && StartsNumber(Next());
    if (FLastStopHadTwoPlaces) {
      TReadStop second = stop;
      second.position = ReadPercent("a position");
      FStops.push_back(second);
    }
  }

  std::string_view FText;
  TCssTokenCursor FCursor;
  std::vector<TReadStop> FStops;
  bool FLastStopHadTwoPlaces = false;
};

// CSS's fix-up of the places, on a line from 0 to 100.
std::vector<double> FixedPlaces(const std::vector<TReadStop>& stops) {
  const int count = int(stops.size());
  std::vector<std::optional<double>> places(count);
  for (int i = 0; i < count; ++i) places[i] = stops[i].position;
  // The ends are settled first, so that each gap left has a placed stop on both sides. Raising
  // comes next, as the even spread below relies on final, ascending places.
  if (!places.front()) places.front() = 0;
  if (!places.back()) places.back() = 100;
  double highest = 0;
  for (auto& place : places)
    if (place) highest = *place = std::max(*place, highest);
  for (int i = 1; i < count;) {
    if (places[i]) {
      ++i;
      continue;
    }
    int next = i;
    while (!places[next]) ++next;
    const double from = *places[i - 1], to = *places[next];
    // For places 40, none, none, 70 the step is a third of 30, giving 50 and 60.
    for (int k = i; k < next; ++k) places[k] = from + (to - from) * (k - i + 1) / (next - i + 1);
    i = next;
  }
  std::vector<double> fixed(count);
  for (int i = 0; i < count; ++i) fixed[i] = *places[i];
  return fixed;
}

bool IsByteColor(const TCssColor& color) {
  if (color.space != TColorSpace::srgb || !color.legacy || color.missing || color.alpha != 1)
    return false;
  return std::all_of(color.components.begin(), color.components.end(), [](double c) {
    // Exact on purpose: a component of 0.5 gives 127.5, no whole byte, and the colour is written
    // as CSS instead of being rounded.
    return c >= 0 && c <= 1 && std::nearbyint(c * 255) == c * 255;
  });
}

}  // namespace

std::string StopColorText(const TCssColor& color) {
  if (!IsByteColor(color)) return WriteCssColor(color);
  TColor bytes = 0;
  for (int c = 0; c < 3; ++c) bytes |= TColor(std::nearbyint(color.components[c] * 255)) << (8 * c);
  std::string hex = "#";
  return hex.append(ColorToHex(bytes));
}

std::string StopPercentText(double percent) {
  // Negative zero compares equal to 0, so it is replaced by plain 0 and loses its sign.
  return ShortestText(percent == 0 ? 0 : percent) + "%";
}

TStopLine ReadStopList(std::string_view text) {
  const std::vector<TReadStop> read = TStopListReader(text).Read();
  const std::vector<double> places = FixedPlaces(read);
  TStopLine line(read.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    line[i].color = read[i].color;
    line[i].position = places[i];
    if (read[i].easingAfter) {
      line[i].hintAfter = TStopHint::Eased(*read[i].easingAfter);
    } else if (read[i].midpointAfter) {
      // Index i + 1 exists because the reader demands a stop after a hint, and ascending places
      // keep the clamp's bounds in order.
      const double midpoint = std::clamp(*read[i].midpointAfter, places[i], places[i + 1]);
      line[i].hintAfter = TStopHint::Midpoint(midpoint);
    }
  }
  return line;
}

std::string WriteStopList(const TStopLine& line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const TLineStop& stop = line[i];
    if (i > 0) text += ", ";
    text += StopColorText(stop.color);
    // A middle stop at 100 keeps its place, or reading would spread it evenly. So does a lone stop
    // at 100, which would otherwise read as a first stop at 0.
    const bool impliedPlace =
        (i == 0 && stop.position == 0) || (i + 1 == line.size() && i > 0 && stop.position == 100);
    if (!impliedPlace) text.append(" ").append(StopPercentText(stop.position));
    if (i + 1 == line.size()) break;
    if (stop.hintAfter.kind == THintKind::midpoint)
      text.append(", ").append(StopPercentText(stop.hintAfter.midpoint));
    else if (stop.hintAfter.kind == THintKind::easing)
      text.append(", ").append(EasingText(stop.hintAfter.easing));
  }
  return text;
}
