/*
 * Runs the content compiler as a separate process and checks its exit code, its printed messages
 * and the files it leaves behind. The fixture lays out a small valid template folder and an id
 * registry in a temporary directory, and the tests build shell command lines on top of them. One
 * test goes through a table of option mistakes, the other compares a template that does not parse
 * with a folder that builds.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the shell could not be started or the process ended by a signal, so
// such a run matches none of the expected codes 0, 1 and 2.
struct CompilerRun {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// Runs the compiler with `arguments` (already quoted) and no service address
// in its environment.
CompilerRun Compile(const std::string& arguments) {
  // The variable is dropped for the child alone, so a developer's own setting cannot supply the
  // address that the first case expects to be absent. CONTENT_COMPILER must be a string literal,
  // as it is joined to its neighbours by the preprocessor's concatenation.
  const std::string command = "env -u CMS_BASE_URL " CONTENT_COMPILER " " + arguments + " 2>&1";
  CompilerRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  // The result is a wait status, not the exit code, and has to be decoded.
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

void Write(const fs::path& path, const std::string& text) {
  // An output stream does not create folders; without this the write would fail silently.
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

class ContentCompilerTest : public ::testing::Test {
 protected:
  ContentCompilerTest() {
    Write(dir / "content" / "stakes.json",
          R"({"entityTemplateId": "e_StakesTableHigh", "components": {"tableStakes": {"buyIn": 50}}})");
    Write(dir / "ids.tsv", "e_StakesTableHigh\t105300\n");
  }
  std::string Path(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
  // A complete set of options: a case appends one mistake to it, so the message can only be about
  // that mistake.
  std::string Valid() const {
    return "--content " + Path("content") + " --id-registry " + Path("ids.tsv") + " --pack " + Path("out/pack.bin");
  }

  Vevidu::Common::TempDirectory dir;
};

// Wrong options are a usage error (2) with the problem named; content that
// does not build is an error (1); a build writes what was asked (0).
TEST_F(ContentCompilerTest, OptionErrorsAndExitCodes) {
  struct Case {
    std::string arguments;
    int exitCode;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"", 2, "give --id-registry, or the service's address"},
      {"--id-registry x", 2, "--content and --pack are required"},
      {Valid() + " --cms-url http://127.0.0.1:1", 2, "give either --id-registry or --cms-url, not both"},
      {Valid() + " --product-id seven", 2, "--product-id takes a number, not seven"},
      {Valid() + " --product-id 7x", 2, "--product-id takes a number, not 7x"},
      {Valid() + " --colour blue", 2, "unknown option --colour"},
      {Valid() + " stray", 2, "unexpected argument stray"},
      {Valid() + " --pack", 2, "unexpected argument --pack"},
      {"--help", 0, "usage: content_compiler"},
      {"--content " + Path("missing") + " --id-registry " + Path("ids.tsv") + " --pack " + Path("out/pack.bin"), 1,
       "content_compiler: error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CompilerRun run = Compile(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    if (c.exitCode == 2) {
      EXPECT_NE(run.output.find("usage: content_compiler"), std::string::npos) << "a usage error shows the usage";
    }
  }
  EXPECT_FALSE(fs::exists(dir / "out" / "pack.bin")) << "no failed run wrote a pack";
}

TEST_F(ContentCompilerTest, ABrokenTemplateFailsAndAGoodFolderWritesPackIndexAndDepfile) {
  // The text stops after the colon, so it is not valid JSON.
  Write(dir / "broken" / "bad.json", R"({"entityTemplateId": "e_StakesTableHigh", "components": )");
  const CompilerRun broken = Compile("--content " + Path("broken") + " --id-registry " + Path("ids.tsv") + " --pack " +
                                     Path("out/broken.bin"));
  EXPECT_EQ(broken.exitCode, 1) << broken.output;
  EXPECT_FALSE(fs::exists(dir / "out" / "broken.bin"));

  const CompilerRun good = Compile(Valid() + " --index " + Path("out/index.json") + " --depfile " + Path("out/pack.d"));
  EXPECT_EQ(good.exitCode, 0) << good.output;
  EXPECT_NE(good.output.find("1 templates"), std::string::npos) << good.output;
  EXPECT_GT(fs::file_size(dir / "out" / "pack.bin"), 0u);
  EXPECT_TRUE(fs::exists(dir / "out" / "index.json"));
  std::ifstream depfile(dir / "out" / "pack.d");
  // Braces keep this from being parsed as a function declaration.
  const std::string dependencies{std::istreambuf_iterator<char>(depfile), std::istreambuf_iterator<char>()};
  EXPECT_NE(dependencies.find("stakes.json"), std::string::npos) << dependencies;
}

}  // namespace
