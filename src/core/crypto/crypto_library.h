#pragma once

namespace tesku {

/// Keeps the crypto library's global state until the process is gone. Qt's worker threads are
/// detached, and one that ran a hash frees its per-thread state only after its last task, which
/// can be after `main` has returned; the library's own exit handler would have freed that state
/// first. Call at the start of `main`, before anything else uses the library. Throws Error when
/// the library cannot start.
void initCryptoLibrary();

} // namespace tesku
