/*
 * Sorts a caught exception into two outcomes: a full disk becomes a failed step, and everything
 * else travels on to the caller.
 */
#include "app/core/DiskFullReport.h"

#include "common/ExceptionUtils.h"
#include "common/text/Loc.h"
#include "game/templates/content_localization.pb.h"
#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

void DiskFullReport::FailOrRethrow(BaseDependencyAction& step, const std::exception_ptr& error) {
  try {
    // An exception_ptr cannot be inspected, so it is thrown again to see its type; it must not be
    // null. Exceptions not derived from std::exception pass this handler by.
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    if (!Common::ExceptionUtils::IsHDFull(exception)) throw;
  }
  const auto body = Common::Loc::alize(game::LocalizationSheet::System, "disk_full_body");
  step.OnFailed(Common::Loc::alize(game::LocalizationSheet::System, "disk_full_header"), body, body,
                PanicSolution::Restart);
}

}  // namespace Vevidu::Game
