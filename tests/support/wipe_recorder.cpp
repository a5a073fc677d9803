/*
 * Implements WipeRecorder over a file-level list guarded by a mutex. The constructor empties the
 * list and installs record as SecretBytes' wipe observer, and the destructor removes it. Each
 * release appends its size and whether all of its bytes were zero. Queries work on a copy of the
 * list taken under the lock.
 */
#include "wipe_recorder.h"

#include "core/crypto/secret_bytes.h"

#include <algorithm>
#include <mutex>

namespace tesku::testing {

namespace {

std::mutex recordLock;
std::vector<WipeRecorder::Release> recorded;

void record(const std::uint8_t* data, std::size_t size)
{
    // The bytes are checked before the lock is taken; an empty buffer counts as wiped.
    const bool wiped = std::all_of(data, data + size, [](std::uint8_t byte) { return byte == 0; });
    const std::scoped_lock lock(recordLock);
    recorded.push_back({ size, wiped });
}

} // namespace

WipeRecorder::WipeRecorder()
{
    {
        const std::scoped_lock lock(recordLock);
        // Cleared first so that releases from an earlier recorder never count.
        recorded.clear();
    }
    SecretBytes::setWipeObserver(record);
}

WipeRecorder::~WipeRecorder()
{
    SecretBytes::setWipeObserver(nullptr);
}

std::vector<WipeRecorder::Release> WipeRecorder::releases() const
{
    const std::scoped_lock lock(recordLock);
    return recorded;
}

std::size_t WipeRecorder::releasedOfSize(std::size_t size) const
{
    const std::vector<Release> all = releases();
    // Counts the releases whose size matches exactly.
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [size](const Release& release) { return release.size == size; }));
}

bool WipeRecorder::allWiped() const
{
    const std::vector<Release> all = releases();
    return std::all_of(all.begin(), all.end(), [](const Release& release) { return release.wiped; });
}

} // namespace tesku::testing
