#include "codeout/plaingradient.h"

#include <stdexcept>

TPlainGradient PlainGradient(const TCssGradient&, int, int) {
  throw std::logic_error("The plain form of a gradient is not made yet");
}

std::string PlainGradientCss(const TCssGradient&, int, int) {
  throw std::logic_error("The plain form of a gradient is not made yet");
}
