// hueloom-render: the bar and the button of Hueloom, written from the command line.
#include <iostream>

#include "cli/render.h"
#include "imagefile/bytesink.h"

int main(int argc, char** argv) {
  RemoveTemporaryFilesOnSignals();
  return RunHueloomRender(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                          std::cerr);
}
