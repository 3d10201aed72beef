// The content compiler: builds the content pack the game downloads from a
// folder of authoring files. Names get their ids from the content management
// service, or from our own registry file standing in for it.

#include <google/protobuf/util/json_util.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/authoring/ContentBuildErrors.h"
#include "content/authoring/ContentIdRegistry.h"
#include "content/authoring/ContentPackWriter.h"
#include "content/authoring/EntityTemplateCompiler.h"
#include "content/authoring/EntityTemplatePreprocessor.h"
#include "content/authoring/HttpContentManagementService.h"
#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Logger.h"

namespace {

namespace fs = std::filesystem;
using namespace Vevidu::Game;

// Turns the command line into one build: the arguments are parsed into options, templates are
// loaded with ids from exactly one of two sources, and the pack is written, then the index and
// depfile if asked for. Loading is an asynchronous task, so a small frame loop drives it to its
// end on the main thread before any output is opened. Failures past parsing either come back as an
// empty result or are thrown up to the entry point, and both end in exit code 1. Bad arguments end
// the process earlier with code 2.
constexpr const char* kUsage =
    "usage: content_compiler --content DIR --pack FILE [--index FILE] [--depfile FILE]\n"
    "                        (--id-registry FILE | --cms-url URL) [--product-id N] [--verbose]\n"
    "  --content      the authoring folder: every file whose name ends in \"json\" below it is one template\n"
    "  --pack         the content pack to write\n"
    "  --index        also write the content index as JSON text\n"
    "  --depfile      write the files the pack was built from, for the build system\n"
    "  --id-registry  take ids from this registry file (new names are added to it)\n"
    "  --cms-url      take ids from the content management service at this address\n"
    "                 (default: the environment variable CMS_BASE_URL)\n"
    "  --product-id   the product id sent to the service (default 1)\n";

// Once parsing has returned, content and pack are non-empty, and either registry is set with
// cmsUrl left empty, or registry is unset and cmsUrl is non-empty. The code below relies on this
// and does not check again.
struct Options {
  fs::path content;
  fs::path pack;
  std::optional<fs::path> index;
  std::optional<fs::path> depfile;
  std::optional<fs::path> registry;
  std::string cmsUrl;
  std::int32_t productId = 1;
  bool verbose = false;
};

// Leaves through std::exit, so callers need no return after it and may treat the rejected
// condition as ruled out from there on.
[[noreturn]] void Usage(const std::string& problem) {
  std::cerr << "content_compiler: " << problem << "\n" << kUsage;
  std::exit(2);
}

// Works in two passes: the loop collects name and value pairs without judging the names, then each
// known name is taken out of the map. Whatever remains is unknown.
Options ParseOptions(int argc, char** argv) {
  Options options;
  std::map<std::string, std::string> values;
  for (int at = 1; at < argc; ++at) {
    const std::string option = argv[at];
    if (option == "--verbose") {
      options.verbose = true;
    } else if (option == "--help") {
      std::cout << kUsage;
      // Takes effect as soon as it is reached, before any check for required options.
      std::exit(0);
    } else if (option.starts_with("--") && at + 1 < argc) {
      // The next argument is the value whatever it looks like, so "--pack --index" stores
      // "--index" as the pack. A repeated option keeps its last value, and one at the very end
      // with no value is reported as unexpected.
      values[option] = argv[++at];
    } else {
      Usage("unexpected argument " + option);
    }
  }
  auto take = [&](const std::string& name) -> std::optional<std::string> {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    std::string value = found->second;
    // Erasing is what makes the leftover check further down work: a new option must be taken
    // before that check or it is refused as unknown.
    values.erase(found);
    return value;
  };
  options.content = take("--content").value_or("");
  options.pack = take("--pack").value_or("");
  if (auto index = take("--index")) options.index = *index;
  if (auto depfile = take("--depfile")) options.depfile = *depfile;
  if (auto registry = take("--id-registry")) options.registry = *registry;
  const std::optional<std::string> cmsUrl = take("--cms-url");
  if (options.registry && cmsUrl) Usage("give either --id-registry or --cms-url, not both");
  if (!options.registry) {
    const char* fromEnvironment = std::getenv("CMS_BASE_URL");
    // The option wins over the environment variable, which is read only when no registry is given.
    options.cmsUrl = cmsUrl.value_or(fromEnvironment == nullptr ? "" : fromEnvironment);
    if (options.cmsUrl.empty()) Usage("give --id-registry, or the service's address");
  }
  if (auto productId = take("--product-id")) {
    const char* end = productId->data() + productId->size();
    const auto [last, error] = std::from_chars(productId->data(), end, options.productId);
    // Both conditions are needed: "12x" parses as 12 without an error but stops at the x, while a
    // number too large for 32 bits reports an error.
    if (error != std::errc() || last != end) Usage("--product-id takes a number, not " + *productId);
  }
  if (!values.empty()) Usage("unknown option " + values.begin()->first);
  if (options.content.empty() || options.pack.empty()) Usage("--content and --pack are required");
  return options;
}

// The frame loop of a tool: real time passes, and network replies and retry
// delays resume at the task pump.
template <class T>
T RunToCompletion(const Engine::Task<T>& task) {
  auto last = std::chrono::steady_clock::now();
  while (!task.IsCompleted()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto now = std::chrono::steady_clock::now();
    // The step is the real time since the previous frame in seconds, about 0.005 for a quiet one.
    // It includes the time the last pump took, so delays measured on this clock keep up with real
    // time.
    Engine::Clock::Main().BeginFrame(std::chrono::duration<double>(now - last).count());
    last = now;
    Engine::Dispatcher::Main().PumpTasks();
    Engine::Clock::Main().EndFrame();
  }
  return task.Result();
}

std::string DepfilePath(const fs::path& path) {
  std::string escaped;
  for (const char c : path.string()) {
    if (c == ' ' || c == '#' || c == '\\') escaped += '\\';
    if (c == '$') escaped += '$';
    escaped += c;
  }
  return escaped;
}

// Every authoring file and every folder of the tree (a folder changes when a
// file is added or removed), and the registry.
void WriteDepfile(const Options& options) {
  // Expects options.depfile to be set; the caller checks that.
  std::vector<fs::path> inputs;
  const fs::path content = fs::absolute(options.content);
  inputs.push_back(content);
  for (const auto& entry : fs::recursive_directory_iterator(content)) {
    // Folders are kept whatever their name, while files ending in ".meta" are left out, so a
    // change to one of those does not trigger a rebuild.
    if (entry.is_directory() || !entry.path().string().ends_with(".meta")) inputs.push_back(entry.path());
  }
  if (options.registry) inputs.push_back(fs::absolute(*options.registry));
  std::ofstream depfile(*options.depfile, std::ios::trunc);
  depfile << DepfilePath(fs::absolute(options.pack)) << ":";
  for (const fs::path& input : inputs) depfile << " \\\n  " << DepfilePath(input);
  depfile << "\n";
  // A stream that could not be opened does not throw but ignores the writes and stays failed, so
  // this one test also covers the opening.
  if (!depfile) throw std::runtime_error("could not write " + options.depfile->string());
}

void WriteIndex(const game::ContentSet& library, const fs::path& path) {
  google::protobuf::util::JsonPrintOptions print;
  print.add_whitespace = true;
  std::string json;
  const auto status = google::protobuf::util::MessageToJsonString(library.index(), &json, print);
  if (!status.ok())
    throw std::runtime_error("the index could not be written as JSON: " + std::string(status.message()));
  std::ofstream file(path, std::ios::trunc);
  file << json;
  if (!file) throw std::runtime_error("could not write " + path.string());
}

int Compile(const Options& options) {
  // Declared before the preprocessor and compiler that are built on it, so it is destroyed after
  // them.
  std::unique_ptr<IContentManagementService> service;
  if (options.registry) {
    service = std::make_unique<ContentIdRegistry>(*options.registry);
  } else {
    service = std::make_unique<HttpContentManagementService>();
  }
  EntityTemplatePreprocessor preprocessor(*service, options.cmsUrl, options.productId);
  EntityTemplateCompiler compiler(preprocessor);

  // Passed to the loader by address and read again by the pack writer, so it has to outlive the
  // task.
  game::ShelfOrders shelfOrders;
  const std::optional<game::ContentSet> library =
      RunToCompletion(compiler.LoadContentSetFromFolder(options.content.string(), &shelfOrders));
  if (!library) {
    std::cerr << "content_compiler: error: the content in " << options.content.string()
              << " did not build; the errors above say why\n";
    // Returns before the pack, index or depfile is opened, so files from an earlier build stay as
    // they were.
    return 1;
  }
  // Made absolute first because a bare name such as "game.pack" has an empty parent path. Only the
  // pack's folder is created here, not those of the index or depfile.
  fs::create_directories(fs::absolute(options.pack).parent_path());
  ContentPackWriter::Write(*library, options.pack.string(), shelfOrders);
  if (options.index) WriteIndex(*library, *options.index);
  // Comes last, so if writing the pack or the index throws, no new depfile is written for that
  // build.
  if (options.depfile) WriteDepfile(options);
  std::cout << "content_compiler: " << library->index().entity_template_count() << " templates, content hash "
            << library->index().content_hash() << ", written to " << options.pack.string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  Engine::Logger::SetMinimumLevel(options.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Warn);
  try {
    return Compile(options);
  } catch (const InvalidDataException& error) {
    std::cerr << "content_compiler: error: ";
    if (!error.FileName().empty()) std::cerr << error.FileName() << ": ";
    if (!error.TemplateName().empty()) std::cerr << error.TemplateName() << ": ";
    std::cerr << error.what() << "\n";
  } catch (const std::exception& error) {
    std::cerr << "content_compiler: error: " << error.what() << "\n";
  }
  // Reached only from the handlers above, since the try block returns on its own.
  return 1;
}
