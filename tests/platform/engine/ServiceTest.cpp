/*
 * Tests how a service slot decides which object answers: the newest live scope first, then the
 * installed object, then the fallback or built-in default. The tests compare addresses, so they
 * check identity and not equal contents. Each test must leave the slot empty or as it found it,
 * because the slot is shared by the whole process.
 */
#include "platform/engine/Service.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace {

// A service of the test's own, so that nothing else in the process installs one.
struct Greeter {
    int id = 0;
};
using Greeters = engine::Service<Greeter>;
using ScopedGreeter = engine::ScopedService<Greeter>;

// Gives fixed times, since the test compares only its address.
class StoppedClock final : public engine::Clock {
public:
    engine::Ticks UtcNow() const override { return 0; }
    engine::Ticks LocalNow() const override { return 0; }
};

TEST(ServiceTest, ScopesAnswerOverWhatInstallGaveAndResetTakesItBack) {
    Greeter fallback{0};
    Greeter installed{1};
    Greeter scoped{2};
    EXPECT_EQ(Greeters::Installed(), nullptr);
    EXPECT_EQ(&Greeters::GetOr(fallback), &fallback);

    Greeters::Install(installed);
    EXPECT_EQ(&Greeters::GetOr(fallback), &installed);
    {
        const ScopedGreeter scope(scoped);
        EXPECT_EQ(&Greeters::GetOr(fallback), &scoped);
        Greeters::Reset();
        EXPECT_EQ(Greeters::Installed(), &scoped) << "Reset leaves live scopes alone";
        // Installing under a live scope does not change the answer yet; the object shows once the
        // scope closes.
        Greeters::Install(installed);
    }
    EXPECT_EQ(Greeters::Installed(), &installed);
    Greeters::Reset();
    EXPECT_EQ(Greeters::Installed(), nullptr);
}

TEST(ServiceTest, ScopesMayEndInAnyOrder) {
    Greeter outer{1};
    Greeter middle{2};
    Greeter inner{3};
    auto outerScope = std::make_unique<ScopedGreeter>(outer);
    auto middleScope = std::make_unique<ScopedGreeter>(middle);
    auto innerScope = std::make_unique<ScopedGreeter>(inner);

    // The middle scope ends while a newer one is live, so the answer stays with the inner one.
    // When that ends too, the answer must skip to the outer.
    middleScope.reset();
    EXPECT_EQ(Greeters::Installed(), &inner);
    innerScope.reset();
    EXPECT_EQ(Greeters::Installed(), &outer) << "a scope that ended early never answers again";
    // Reopened, this scope is now newer than the outer one, so it goes on answering when the outer
    // ends first.
    middleScope = std::make_unique<ScopedGreeter>(middle);
    outerScope.reset();
    EXPECT_EQ(Greeters::Installed(), &middle);
    middleScope.reset();
    EXPECT_EQ(Greeters::Installed(), nullptr);
}

TEST(ServiceTest, TheEngineServicesFallBackToTheirRealDefaults) {
    engine::Log& realLog = engine::Service<engine::Log>::Get();
    const engine::Clock& realClock = engine::Service<const engine::Clock>::Get();
    EXPECT_NE(dynamic_cast<const engine::SystemClock*>(&realClock), nullptr);
    {
        // The log and clock are declared before their scopes, so they are destroyed after them and
        // no scope refers to a dead object.
        engine::Log kept{nullptr, true};
        const StoppedClock clock{};
        const engine::ScopedService<engine::Log> scopedLog(kept);
        const engine::ScopedService<const engine::Clock> scopedClock(clock);
        engine::Service<engine::Log>::Get().Write("to the test's log");
        EXPECT_TRUE(kept.Contains("to the test's log"));
        EXPECT_EQ(&engine::Service<const engine::Clock>::Get(), &clock);
    }
    EXPECT_EQ(&engine::Service<engine::Log>::Get(), &realLog);
    EXPECT_EQ(&engine::Service<const engine::Clock>::Get(), &realClock);
}

}  // namespace
