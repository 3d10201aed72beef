#include "engine/test/ScreenCheckTable.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/test/NodeQuery.h"

namespace Engine {

namespace {

std::vector<std::string> Columns(const std::string& line) {
  std::vector<std::string> columns;
  std::string column;
  std::istringstream in(line);
  while (std::getline(in, column, '\t')) {
    if (!column.empty()) columns.push_back(column);
  }
  return columns;
}

std::optional<ScreenScan::Edge> EdgeNamed(const std::string& name) {
  if (name == "top") return ScreenScan::Edge::Top;
  if (name == "bottom") return ScreenScan::Edge::Bottom;
  if (name == "left") return ScreenScan::Edge::Left;
  if (name == "right") return ScreenScan::Edge::Right;
  return std::nullopt;
}

// The time of a row that stays while its tutorial step runs.
constexpr const char* kWithItsStep = "step";

// A time of a row that passes: a number of seconds above 0, and nothing else.
std::optional<double> SecondsIn(const std::string& text) {
  std::size_t read = 0;
  try {
    const double seconds = std::stod(text, &read);
    if (read == text.size() && seconds > 0) return seconds;
  } catch (const std::logic_error&) {
  }
  return std::nullopt;
}

}  // namespace

ScreenCheckTable ScreenCheckTable::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("No screen check table at " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

ScreenCheckTable ScreenCheckTable::Parse(const std::string& text) {
  ScreenCheckTable table;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line.front() == '#') continue;
    const auto columns = Columns(line);
    const bool known =
        (columns.size() == 5 &&
         (columns[0] == "except" || ((columns[0] == "edge" || columns[0] == "bar") && EdgeNamed(columns[1])) ||
          ((columns[0] == "icon" || columns[0] == "rest") && columns[1] == "-") ||
          (columns[0] == "passes" && (SecondsIn(columns[1]) || columns[1] == kWithItsStep)))) ||
        (columns.size() == 6 && columns[0] == "except");
    if (!known) throw std::runtime_error("Screen check table line " + std::to_string(number) + " unreadable: " + line);
    const std::string by = columns.size() == 6 ? columns[4] : "";
    table.rows_.push_back({columns[0], columns[1], columns[2], columns[3], by, columns.back()});
  }
  return table;
}

ScreenScan::Rules ScreenCheckTable::RulesFor(const std::string& screen) const {
  ScreenScan::Rules rules;
  for (const Row& row : rows_) {
    if (!NodeQuery::Matches(screen, row.screen)) continue;
    if (row.kind == "edge") rules.touchEdge.emplace_back(row.control, *EdgeNamed(row.rule));
    if (row.kind == "bar") rules.edgeBars.emplace_back(row.control, *EdgeNamed(row.rule));
    if (row.kind == "icon") rules.showIcon.push_back(row.control);
  }
  return rules;
}

std::optional<std::string> ScreenCheckTable::RestTestOf(const std::string& screen) const {
  for (const Row& row : rows_) {
    if (row.kind == "rest" && NodeQuery::Matches(screen, row.screen)) return row.control;
  }
  return std::nullopt;
}

std::optional<ScreenCheckTable::Passes> ScreenCheckTable::PassesWithin(const std::string& screen,
                                                                       const std::string& node) const {
  for (const Row& row : rows_) {
    if (row.kind == "passes" && NodeQuery::Matches(screen, row.screen) && NodeQuery::Matches(node, row.control))
      return Passes{SecondsIn(row.rule)};
  }
  return std::nullopt;
}

bool ScreenCheckTable::Excuses(const std::string& screen, const ScreenScan::Finding& finding) const {
  for (const Row& row : rows_) {
    if (row.kind == "except" && row.rule == finding.rule && NodeQuery::Matches(screen, row.screen) &&
        NodeQuery::Matches(finding.node, row.control) &&
        (row.by.empty() || (!finding.by.empty() && NodeQuery::Matches(finding.by, row.by))))
      return true;
  }
  return false;
}

}  // namespace Engine
