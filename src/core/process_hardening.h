#pragma once

namespace tesku {

/// Keeps the process's memory, where secrets pass, out of core dumps and out of reach of other
/// processes of the same user that are not its debugger: marks the process not dumpable (which
/// also refuses ptrace attaches by unprivileged peers) and sets the core size limit to zero.
/// Call first thing in main. Each step fails soft: what the system refuses is left as it was.
void hardenProcess() noexcept;

} // namespace tesku
