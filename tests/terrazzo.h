// Terrazzo, the design tokens judge: where `make test` installs it, a run of it in a folder, and
// the configuration that names the folder's tokens files. The tests that include this define
// HUELOOM_JS_DIR.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/browsershot.h"

namespace terrazzo {

// Where `make test` installs Terrazzo (tests/js/package.json).
inline std::string Program() { return std::string(HUELOOM_JS_DIR) + "/node_modules/.bin/tz"; }

// Runs Terrazzo in the folder; returns its exit status and puts what it printed in `output`.
inline int Run(const browsershot::TTempFolder& folder, const std::string& arguments,
               std::string& output) {
  using browsershot::Quoted;
  const std::string log = folder.File("tz.out");
  const std::string command = "cd " + Quoted(folder.File("")) + " && " + Quoted(Program()) + " " +
                              arguments + " -c terrazzo.config.mjs >" + Quoted(log) + " 2>&1";
  const int status = std::system(command.c_str());
  output = exporttest::ReadText(log);
  return status;
}

// The configuration names every tokens file (by its name in the folder) and the CSS plug-in; the
// folder's node_modules is the installed one, so that the configuration's imports resolve.
inline void WriteConfig(const browsershot::TTempFolder& folder,
                        const std::vector<std::string>& tokenFiles) {
  std::filesystem::create_directory_symlink(std::string(HUELOOM_JS_DIR) + "/node_modules",
                                            folder.File("node_modules"));
  std::string tokens;
  for (const std::string& file : tokenFiles) tokens += "\"./" + file + "\", ";
  exporttest::WriteFile(folder.File("terrazzo.config.mjs"),
                        "import css from \"@terrazzo/plugin-css\";\n"
                        "export default {\n  tokens: [" +
                            tokens +
                            "],\n  outDir: \"./css/\",\n"
                            "  plugins: [css({ filename: \"tokens.css\" })],\n};\n");
}

}  // namespace terrazzo
