#include "platform/filemoments.h"

#include <memory>
#include <utility>

namespace orv {

namespace {

// Shared, so that a hook that lets go of itself from within runs to its end.
using MomentHook = std::shared_ptr<std::function<void(FileMoment, const QString&)>>;

MomentHook& fileMoments()
{
    static auto* hook = new MomentHook; // never destroyed: the system's end road may save from an exit handler
    return *hook;
}

} // namespace

void passFileMoment(FileMoment moment, const QString& path)
{
    if (const MomentHook hook = fileMoments())
        (*hook)(moment, path);
}

void setFileMomentsForTests(std::function<void(FileMoment, const QString&)> hook)
{
    fileMoments() = hook ? std::make_shared<std::function<void(FileMoment, const QString&)>>(std::move(hook)) : nullptr;
}

} // namespace orv
