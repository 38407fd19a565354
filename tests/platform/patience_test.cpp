// Calls to a busy server made again until it answers, or until ten seconds
// have passed, on a clock stepped by hand; the error codes the program tells
// apart.
#include "platform/patience.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/manual_clock.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

class TRecordedWaiting final : public TCallWaiting {
public:
    void Waiting() override { events.push_back("waiting"); }
    void Answered() override { events.push_back("answered"); }
    std::vector<std::string> events;
};

// A server that refuses its next `busy` calls, then answers each with a new
// object (or fails with `error` when set); it counts the calls it got and
// notes whether the last argument was an object of its own.
struct TServer {
    int busy = 0;
    int calls = 0;
    std::optional<EOleError> error;
    bool givenItsOwnObject = false;
};

class TServerObject final : public TAutoObject {
public:
    explicit TServerObject(std::shared_ptr<TServer> server) : server_(std::move(server)) {}
    Variant Invoke(const Text&, TInvokeKind, const TArguments& arguments) override {
        ++server_->calls;
        if (server_->busy > 0) {
            --server_->busy;
            throw EOleError(u"Call was rejected by callee.", ole_code::kCallRejected);
        }
        if (server_->error) throw *server_->error;
        server_->givenItsOwnObject =
            !arguments.empty() && arguments[0].GetKind() == Variant::Object &&
            dynamic_cast<const TServerObject*>(std::get<TAutoObjectPtr>(arguments[0].Held()).get()) != nullptr;
        return Variant(TAutoObjectPtr(std::make_shared<TServerObject>(server_)));
    }

private:
    std::shared_ptr<TServer> server_;
};

class TServerAutomation final : public TAutomation {
public:
    explicit TServerAutomation(std::shared_ptr<TServer> server) : server_(std::move(server)) {}
    TAutoObjectPtr CreateObject(const Text&) override { return std::make_shared<TServerObject>(server_); }
    TAutoObjectPtr GetActiveObject(const Text&) override { return std::make_shared<TServerObject>(server_); }

private:
    std::shared_ptr<TServer> server_;
};

class PatienceTest : public testing::Test {
protected:
    std::shared_ptr<TServer> server_ = std::make_shared<TServer>();
    TServerAutomation automation_{server_};
    test_support::TManualClock clock_;
    TRecordedWaiting waiting_;
    TPatientAutomation patient_{automation_, {clock_, waiting_}};
};

TEST_F(PatienceTest, ABusyServerIsCalledAgainEveryTenthOfASecondUntilItAnswers) {
    const Variant application = Variant(patient_.CreateObject(u"Excel.Application"));
    server_->calls = 0;
    server_->busy = 3;
    const Variant workbooks = application.Get(u"Workbooks");  // objects reached are patient too
    server_->busy = 2;
    EXPECT_NO_THROW(workbooks.Call(u"Add"));
    EXPECT_EQ(server_->calls, 4 + 3);
    EXPECT_EQ(clock_.now, milliseconds(5000 + 500));
    EXPECT_EQ(waiting_.events, (std::vector<std::string>{"waiting", "answered", "waiting", "answered"}));
}

TEST_F(PatienceTest, AfterTenSecondsTheRefusalIsTheCallsError) {
    const Variant application = Variant(patient_.CreateObject(u"Excel.Application"));
    server_->busy = 1000;
    try {
        application.Get(u"Workbooks");
        FAIL() << "no error";
    } catch (const EOleError& error) {
        EXPECT_TRUE(IsBusy(error));
    }
    EXPECT_EQ(clock_.now, milliseconds(5000 + 10000));
    EXPECT_EQ(server_->calls, 101);
    EXPECT_EQ(waiting_.events, (std::vector<std::string>{"waiting", "answered"}));
}

TEST_F(PatienceTest, OtherErrorsAreNotWaitedFor) {
    const Variant application = Variant(patient_.CreateObject(u"Excel.Application"));
    server_->calls = 0;
    server_->error = EOleError(u"The RPC server is unavailable.", ole_code::kServerUnavailable);
    EXPECT_THROW(application.Get(u"Workbooks"), EOleError);
    EXPECT_EQ(server_->calls, 1);
    EXPECT_TRUE(waiting_.events.empty());
}

TEST_F(PatienceTest, AnObjectPassedBackReachesTheServerAsItsOwn) {
    const Variant application = Variant(patient_.CreateObject(u"Excel.Application"));
    const Variant range = application.Get(u"Range");
    application.Call(u"CountA", {range});
    EXPECT_TRUE(server_->givenItsOwnObject);
}

TEST(OleCodeTest, BusyGoneAndMissingAreToldApartByCode) {
    struct Case {
        std::uint32_t code;
        bool busy;
        bool gone;
        bool missing;
    };
    const Case cases[] = {
        {ole_code::kCallRejected, true, false, false},      {ole_code::kRetryLater, true, false, false},
        {ole_code::kDisconnected, false, true, false},      {ole_code::kObjectNotConnected, false, true, false},
        {ole_code::kServerDied, false, true, false},        {ole_code::kServerDiedUnsent, false, true, false},
        {ole_code::kCallFailed, false, true, false},        {ole_code::kServerUnavailable, false, true, false},
        {ole_code::kInvalidClassString, false, false, true}, {ole_code::kClassNotRegistered, false, false, true},
        {ole_code::kFailed, false, false, false},           {0x80080005, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const EOleError error(u"message", c.code);
        EXPECT_EQ(IsBusy(error), c.busy);
        EXPECT_EQ(IsGone(error), c.gone);
        EXPECT_EQ(IsClassMissing(error), c.missing);
    }
}

}  // namespace
}  // namespace platform
