/*
 * Applies both process-wide protections and ignores each result, so neither refusal stops startup.
 */
#include "core/process_hardening.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace tesku {

void hardenProcess() noexcept
{
    static_cast<void>(prctl(PR_SET_DUMPABLE, 0, 0, 0, 0));
    const rlimit noCore { 0, 0 };
    static_cast<void>(setrlimit(RLIMIT_CORE, &noCore));
}

} // namespace tesku
