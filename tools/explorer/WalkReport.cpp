#include "tools/explorer/WalkReport.h"

#include <iostream>
#include <stdexcept>
#include <utility>

namespace Vevidu::Tools::Explorer {

WalkReport::WalkReport(std::filesystem::path folder, std::uint64_t seed, int steps, double faults)
    : folder_(std::move(folder)), seed_(seed), steps_(steps), faults_(faults) {
  std::filesystem::create_directories(folder_);
  lines_.open(folder_ / "walk.jsonl", std::ios::trunc);
}

const char* WalkReport::Name(Kind kind) {
  switch (kind) {
    case Kind::Panic: return "panic";
    case Kind::Stuck: return "stuck";
    case Kind::RawKey: return "raw-key";
    case Kind::Loss: return "loss";
    case Kind::LockedFeature: return "locked-feature";
    case Kind::MissingTemplate: return "missing-template";
    case Kind::ErrorLog: return "error-log";
  }
  return "unknown";
}

void WalkReport::Step(const nlohmann::json& line) { lines_ << line.dump() << '\n' << std::flush; }

void WalkReport::Find(Kind kind, int step, const std::string& text) {
  if (!written_.insert({kind, text}).second) return;
  findings_.push_back({kind, step, text});
  lines_ << nlohmann::json{{"finding", Name(kind)}, {"step", step}, {"text", text}}.dump() << '\n' << std::flush;
  if (Fails(kind)) std::cerr << "explorer: step " << step << ": " << Name(kind) << ": " << text << "\n";
}

void WalkReport::Reached(const std::string& templatePath, int step) { reached_.emplace(templatePath, step); }

void WalkReport::AddPicture(const std::string& templatePath, const std::filesystem::path& png) {
  pictures_.emplace_back(templatePath, png);
}

bool WalkReport::Finish(const std::set<std::string>& registered, int stepsTaken) {
  nlohmann::json summary;
  summary["seed"] = seed_;
  summary["steps"] = steps_;
  summary["stepsTaken"] = stepsTaken;
  summary["faults"] = faults_;
  nlohmann::json reached = nlohmann::json::object();
  for (const auto& [path, step] : reached_) reached[path] = step;
  summary["reached"] = reached;
  nlohmann::json never = nlohmann::json::array();
  std::size_t registeredReached = 0;
  for (const auto& path : registered) {
    if (reached_.contains(path)) {
      ++registeredReached;
    } else {
      never.push_back(path);
    }
  }
  summary["neverReached"] = never;
  summary["registered"] = registered;
  summary["registeredReached"] = registeredReached;
  std::map<std::string, int> counts;
  nlohmann::json findings = nlohmann::json::array();
  bool clean = true;
  for (const auto& finding : findings_) {
    ++counts[Name(finding.kind)];
    clean = clean && !Fails(finding.kind);
    findings.push_back({{"kind", Name(finding.kind)}, {"step", finding.step}, {"text", finding.text}});
  }
  summary["counts"] = counts;
  summary["findings"] = findings;
  summary["clean"] = clean;
  std::ofstream(folder_ / "summary.json", std::ios::trunc) << summary.dump(2) << '\n';

  std::cout << "explorer: seed " << seed_ << ", " << stepsTaken << " steps, faults " << faults_ << ": reached "
            << registeredReached << " of " << registered.size() << " registered screens and dialogs\n";
  for (const auto& [kind, count] : counts) std::cout << "explorer:   " << kind << ": " << count << "\n";
  for (const auto& finding : findings_) {
    if (!Fails(finding.kind)) continue;
    std::cout << "explorer: " << Name(finding.kind) << " at step " << finding.step << ": " << finding.text
              << "\n  reproduce: pellmora-explorer --seed " << seed_ << " --steps " << finding.step + 1 << " --faults "
              << faults_ << "\n";
  }
  std::cout << "explorer: report in " << (folder_ / "summary.json").string() << "\n";
  return clean;
}

bool WalkReport::Merge(const std::vector<std::filesystem::path>& folders) {
  std::set<std::string> registered;
  std::set<std::string> reached;
  std::map<std::string, int> counts;
  bool clean = true;
  for (const auto& folder : folders) {
    std::ifstream file(folder / "summary.json");
    const auto summary = nlohmann::json::parse(file, nullptr, false);
    if (summary.is_discarded()) throw std::runtime_error("No summary in " + folder.string());
    for (const auto& [path, step] : summary.at("reached").items()) reached.insert(path);
    for (const auto& path : summary.at("registered")) registered.insert(path.get<std::string>());
    for (const auto& [kind, count] : summary.at("counts").items()) counts[kind] += count.get<int>();
    clean = clean && summary.at("clean").get<bool>();
  }
  std::size_t registeredReached = 0;
  std::vector<std::string> never;
  for (const auto& path : registered) {
    if (reached.contains(path)) {
      ++registeredReached;
    } else {
      never.push_back(path);
    }
  }
  std::cout << "explorer: " << folders.size() << " walks reached " << registeredReached << " of " << registered.size()
            << " registered screens and dialogs\n";
  for (const auto& [kind, count] : counts) std::cout << "explorer:   " << kind << ": " << count << "\n";
  for (const auto& path : never) std::cout << "explorer:   never reached: " << path << "\n";
  return clean;
}

}  // namespace Vevidu::Tools::Explorer
