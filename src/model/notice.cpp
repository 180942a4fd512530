/*
 * Keeps one replaceable notice receiver in a function-local static, and notify hands each notice
 * to it.
 */
#include "model/notice.h"

#include <utility>

namespace model {

namespace {
NoticeSink& currentSink()
{
    static NoticeSink sink;
    return sink;
}
} // namespace

NoticeSink setNoticeSink(NoticeSink sink)
{
    // Returns the sink it replaces, so a caller can put it back afterwards.
    return std::exchange(currentSink(), std::move(sink));
}

void notify(const Notice& notice)
{
    // While the sink tests false, the notice is dropped.
    if (currentSink())
        currentSink()(notice);
}

} // namespace model
