#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/testing/TempDirectory.h"
#include "content/authoring/ContentIdRegistry.h"
#include "content/authoring/EntityTemplateCompiler.h"
#include "content/authoring/EntityTemplatePreprocessor.h"
#include "engine/core/TestLoop.h"

namespace Vevidu::Game {

// An authoring tree in a temporary folder, compiled with a registry of its
// own. Use it for tests of the content build that write template files and
// compile them.
class AuthoringTestBed {
 public:
  // Trees of a few templates flatten in far fewer rounds than the game's stop,
  // so a cycle is given up on quickly.
  static constexpr int MaxFlattenIterations = 1000;

  AuthoringTestBed()
      : registry_(dir_.Path() / "ids.tsv"),
        preprocessor_(registry_, "http://cms.invalid/", 7),
        compiler_(preprocessor_, MaxFlattenIterations) {
    std::filesystem::create_directories(ContentFolder());
  }

  std::filesystem::path ContentFolder() const { return dir_.Path() / "Data"; }
  std::filesystem::path Root() const { return dir_.Path(); }

  // Writes a file below the content folder, making its folders.
  std::filesystem::path Write(const std::string& relativePath, const std::string& text) const {
    const std::filesystem::path path = ContentFolder() / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) throw std::runtime_error("could not write " + path.string());
    return path;
  }

  // The compile runs against the local registry, so it has finished on return.
  Engine::Task<std::optional<game::ContentSet>> StartCompile() {
    return compiler_.LoadContentSetFromFolder(ContentFolder().string());
  }
  std::optional<game::ContentSet> Compile() {
    auto task = StartCompile();
    if (!task.IsCompleted()) throw std::runtime_error("the compile did not finish at once");
    return task.Result();
  }

  ContentIdRegistry& Registry() { return registry_; }
  EntityTemplatePreprocessor& Preprocessor() { return preprocessor_; }
  EntityTemplateCompiler& Compiler() { return compiler_; }

 private:
  Engine::TestLoop loop_;
  Common::TempDirectory dir_;
  ContentIdRegistry registry_;
  EntityTemplatePreprocessor preprocessor_;
  EntityTemplateCompiler compiler_;
};

}  // namespace Vevidu::Game
