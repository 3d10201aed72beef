/*
 * Takes console lines into one of two buffers and posts them to the collector as encoded forms.
 * HandleLog filters a line and adds it to the buffer behind queue_. Update and Flush start
 * FlushNow, which swaps the buffers and passes the full one line by line through Send, PostBody,
 * EncodeForm and the poster. isFlushing_ keeps a second flush from swapping while a batch is still
 * being sent. None of this state is locked.
 */
#include "app/logging/LogglyAppender.h"

#include <cctype>
#include <exception>
#include <string>

#include "app/core/GameConstants.h"
#include "app/environment/Environment.h"
#include "app/logging/LogSpooler.h"
#include "app/logging/LoggingConfigurationManager.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "content/EntityTemplateManager.h"
#include "content/IManifestManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "engine/net/HttpClient.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "services/trace/Trace.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LogglyAppender"); }

// The fire-and-forget form of a flush: its fault is logged, never raised.
Engine::Task<void> LogFault(Engine::Task<void> flush) {
  try {
    co_await flush;
  } catch (const std::exception& error) {
    Log().Error(std::string("Sending log lines to the collector failed: ") + error.what());
  }
}

Engine::Task<void> PostWithHttpClient(std::string body) {
  const std::string url = LogglyAppender::EndpointUrl();
  // Without a collector configured the lines are not sent anywhere.
  if (url.empty()) co_return;
  Engine::HttpRequest request;
  request.Method = "POST";
  request.Url = url;
  request.UploadContentType = "application/x-www-form-urlencoded";
  request.Body.assign(body.begin(), body.end());
  // The reply is discarded, so an error status such as 500 counts as sent and the line is not
  // posted again.
  co_await Engine::HttpClient::Main().Send(std::move(request));
}

std::string Version(const std::optional<game::ApplicationVersion>& version) {
  return version ? game::ToVersionString(*version) : std::string();
}

void AddWhenSet(LogglyAppender::FormFields& fields, const char* key, std::string value) {
  if (!value.empty()) fields.emplace_back(key, std::move(value));
}

void AddEnvironmentFields(LogglyAppender::FormFields& fields, const Shell::Environment& environment) {
  fields.emplace_back(LogglyAppender::AppIdKey, std::to_string(environment.AppId()));
  fields.emplace_back(LogglyAppender::EnvironmentKey, GameConstants::EnvName);
  fields.emplace_back(LogglyAppender::PlatformKey, environment.Platform);
  fields.emplace_back(LogglyAppender::AppVersionKey, Version(environment.GetAppVersion()));
  if (const auto* manifest = ServiceLocator::Manifest())
    AddWhenSet(fields, LogglyAppender::ManifestVersionKey, Version(manifest->LoadedVersion()));
  if (const auto* templates = ServiceLocator::GlobalEntityTemplateManager())
    AddWhenSet(fields, LogglyAppender::ContentVersionKey, Version(templates->LoadedVersion()));
  std::string playerId;
  // The account id stands in while there is no player record; when both exist the record's id
  // replaces it. With neither, the field is left out.
  if (const auto& account = GameState::GameAccount()) playerId = std::to_string(account->GameAccountId);
  if (const auto* player = GameState::PlayerRecord()) playerId = std::to_string(player->id());
  AddWhenSet(fields, LogglyAppender::PlayerIdKey, playerId);
  if (const auto* preferences = ServiceLocator::Preferences())
    AddWhenSet(fields, LogglyAppender::LocaleKey, preferences->Locale());
}

}  // namespace

LogglyAppender::LogglyAppender()
    : LogglyAppender(PostWithHttpClient, [] { return Engine::Clock::Main().RealtimeSinceStartup(); }) {}

LogglyAppender::LogglyAppender(Poster poster, Clock clock) : poster_(std::move(poster)), clock_(std::move(clock)) {}

void LogglyAppender::Init() {
  queue_ = &a_;
  // The handler captures this, and queue_ points into the object itself, so the appender must stay
  // at one address while subscribed.
  subscription_ = Engine::Console::MessageReceived().Subscribe(
      [this](std::string_view message, std::string_view stack, Type type) { HandleLog(message, stack, type); });
}

// Reads the second character unchecked, so the message needs at least two; HandleLog turns shorter
// ones away first.
bool LogglyAppender::IsSinkLine(std::string_view message) { return message.front() == '-' || message[1] == '['; }

void LogglyAppender::HandleLog(std::string_view condition, std::string_view stacktrace, Type type) {
  if (type == Type::Log || condition.size() < 2) return;
  // The sink's own lines were spooled, sampled and traced by the sink already.
  if (!IsSinkLine(condition) && !PassesUnstructured(condition, stacktrace, type)) return;
  // The two buffers together never hold more than twice the bound.
  if (queue_->size() >= MaxQueuedLines) {
    ++dropped_;
    return;
  }
  queue_->push_back({std::string(condition), std::string(stacktrace), type});
}

bool LogglyAppender::PassesUnstructured(std::string_view condition, std::string_view stacktrace, Type type) {
  // The player's overrides are read on the main thread only, as the sink reads them.
  const Shell::Environment* environment = GameState::IsMainThread() ? Shell::Environment::Current() : nullptr;
  const bool unsampled = environment != nullptr && environment->UnsampleLogs;
  const auto* player = GameState::PlayerRecord();
  // Spooling comes before sampling, so a line that the rate drops for the collector is still
  // spooled.
  if (player != nullptr || unsampled)
    LogSpooler::Log(condition, stacktrace, static_cast<LogSpooler::ConsoleType>(type));
  if (player != nullptr && !unsampled) {
    const int rate = LoggingConfigurationManager::UnstructuredSampleRate();
    // The choice depends on the player, not the line: at rate 30, ids with remainders 0 to 30
    // pass, so 1230 passes and 1234 does not. A rate of 100 or more skips the test.
    if (rate < 100 && player->id() % 100 > rate) return false;
  }
  // Support routes one player's lines to the trace through the player's overrides.
  if (environment != nullptr && environment->LogToTraceService) {
    Services::Trace::Trace::ErrorLog(std::string(Engine::Console::TypeName(type)) + " " + std::string(condition) +
                                     "\n" + std::string(stacktrace));
  }
  return true;
}

void LogglyAppender::Update() {
  if (queue_->empty() || isFlushing_) return;
  const float now = clock_();
  if (now - lastFlushTime_ > FlushRateSeconds) {
    LogFault(FlushNow());
    // Records the start of the flush, not its end. A flush that fails also uses up the interval,
    // because LogFault catches the exception before this line.
    lastFlushTime_ = now;
  }
}

void LogglyAppender::Flush() {
  // Leaves lastFlushTime_ alone, so the interval of Update does not restart here. While a flush is
  // running, FlushNow returns at once and the lines stay queued.
  if (!queue_->empty()) LogFault(FlushNow());
}

Engine::Task<void> LogglyAppender::FlushNow() {
  // A caller awaiting this second call gets control back at once, not when the running flush ends.
  if (isFlushing_) co_return;
  isFlushing_ = true;
  std::vector<Entry>& batch = *queue_;
  // The other buffer is empty here because both ways out of a flush clear its batch. New lines
  // must go there during the awaits: adding to the batch could reallocate it under the loop below.
  queue_ = &Other();
  try {
    for (const auto& entry : batch) co_await Send(entry);
  } catch (...) {
    // The batch is given up so that the next flush starts clean.
    batch.clear();
    isFlushing_ = false;
    throw;
  }
  batch.clear();
  isFlushing_ = false;
}

Engine::Task<bool> LogglyAppender::Send(const Entry& entry) {
  // The form is built when the line is sent, so the player, environment and place fields show the
  // state at that moment, not when the line was logged.
  co_await poster_(EncodeForm(PostBody(entry)));
  co_return true;
}

LogglyAppender::FormFields LogglyAppender::PostBody(const Entry& entry) {
  FormFields fields;
  fields.emplace_back(LevelKey, Engine::Console::TypeName(entry.MessageType));
  // A long message keeps its beginning, while a long stack trace loses its middle and keeps both
  // ends.
  fields.emplace_back(MessageKey, Common::StringUtils::TruncateString(entry.Message, MaxFieldLength));
  fields.emplace_back(StackTraceKey, Common::StringUtils::TruncateStringMiddle(entry.StackTrace, MaxFieldLength));
  fields.emplace_back(DeviceModelKey, Engine::App::Device().model);
  // The player id and locale are added in here too, so without a current environment the form
  // lacks them as well.
  if (const auto* environment = Shell::Environment::Current()) AddEnvironmentFields(fields, *environment);
  if (const auto* environment = Shell::Environment::Current(); environment != nullptr && environment->Geo) {
    fields.emplace_back(IPKey, environment->Geo->Ip);
    fields.emplace_back(Country, environment->Geo->Country);
    fields.emplace_back(City, environment->Geo->City);
  }
  fields.emplace_back(IdfaKey, Engine::App::DeviceUniqueId());
  return fields;
}

std::string LogglyAppender::EncodeForm(const FormFields& fields) {
  std::string body;
  for (const auto& [key, value] : fields) {
    if (!body.empty()) body += '&';
    body += Engine::HttpClient::Escape(key);
    body += '=';
    body += Engine::HttpClient::Escape(value);
  }
  return body;
}

bool LogglyAppender::IsCustomerToken(std::string_view token) {
  // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 13, 18 and 23: 32 digits and 4 dashes
  // make 36.
  static constexpr std::size_t Dashes[] = {8, 13, 18, 23};
  if (token.size() != 36) return false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    const bool dash = i == Dashes[0] || i == Dashes[1] || i == Dashes[2] || i == Dashes[3];
    // The cast is needed because isxdigit is undefined for negative values, which a plain char
    // outside ASCII may have.
    if (dash ? token[i] != '-' : std::isxdigit(static_cast<unsigned char>(token[i])) == 0) return false;
  }
  return true;
}

std::string LogglyAppender::EndpointUrl() {
  const std::string host = GameConstants::Setting(HostSetting);
  const std::string token = GameConstants::Setting(TokenSetting);
  std::string tag = GameConstants::Setting(TagSetting);
  if (tag.empty()) tag = GameConstants::AppName;
  if (host.empty() || !IsCustomerToken(token)) return {};
  // The token holds only hexadecimal digits and dashes by now and needs no escaping. The host goes
  // in unchanged, so it may carry a port; the tag is free text and is escaped.
  return "https://" + host + "/inputs/" + token + "/tag/" + Engine::HttpClient::Escape(tag) + "/";
}

}  // namespace Vevidu::Game
