/*
 * Checks that the recorder keeps a bounded list of the newest host calls, counts those it pushed
 * out, and refuses methods marked missing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host_calls.h"

namespace engine {
namespace {

HostCall call(const std::string& method, int value) {
    return {"com/fernox/vantorel/Halvorin", method, "(I)V", {value}};
}

TEST(RecordingHostCalls, KeepsTheLatestCallsInOrderUpToItsCapacity) {
    RecordingHostCalls host(3);
    host.markMissing("absent");
    // With room for three, calls 1 and 2 are pushed out by 4 and 5. The refused call after the
    // loop is neither kept nor counted as dropped.
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(host.callStaticVoid(call("reportEventGoogle", i)));
    EXPECT_FALSE(host.callStaticVoid(call("absent", 9)));
    EXPECT_EQ(host.calls(), (std::vector<HostCall>{call("reportEventGoogle", 3), call("reportEventGoogle", 4),
                                                   call("reportEventGoogle", 5)}));
    EXPECT_EQ(host.dropped(), 2u);

    host.clear();
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(host.dropped(), 0u);
    host.callStaticVoid(call("showAd", 1));
    EXPECT_EQ(host.calls(), (std::vector<HostCall>{call("showAd", 1)}));
}

TEST(RecordingHostCalls, ALongSessionOnTheDefaultCapacityStaysBounded) {
    RecordingHostCalls host;
    // Three times the capacity plus 7 fills the list repeatedly without ending on a multiple of
    // it. The oldest call kept is total minus capacity, and twice the capacity plus 7 are dropped.
    const int total = int(RecordingHostCalls::DefaultCapacity) * 3 + 7;
    for (int i = 0; i < total; ++i) host.callStaticVoid(call("reportEventGoogle", i));
    ASSERT_EQ(host.calls().size(), RecordingHostCalls::DefaultCapacity);
    EXPECT_EQ(host.calls().back(), call("reportEventGoogle", total - 1));
    EXPECT_EQ(host.calls().front(),
              call("reportEventGoogle", total - int(RecordingHostCalls::DefaultCapacity)));
    EXPECT_EQ(host.dropped(), std::size_t(total) - RecordingHostCalls::DefaultCapacity);
}

}  // namespace
}  // namespace engine
