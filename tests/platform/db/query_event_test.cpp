// A query event as the windows use it: a base window binds a handler by
// name, a derived window replaces it under the same name and calls the base
// handler where it wants, and both react to the one event.

#include "platform/db/query.h"
#include "platform/db/query_event.h"

#include <gtest/gtest.h>

using namespace norva::db;

namespace {

struct EventCase {
    const char* name;
    const char* derivedName;   // the name the derived window binds; null: it binds nothing
    bool callInheritedFirst;   // the derived handler calls the base one before its own work
    bool callInheritedAfter;   // ... or after it
    QStringList expected;
};

class QueryEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(QueryEvents, DerivedAndBaseHandlersRunAsTheDerivedOneSays)
{
    const EventCase& c = GetParam();
    Query query(nullptr, QStringLiteral("Data_Base"));
    QStringList log;
    query.afterInsert.bind(QStringLiteral("Q_MainTableAfterInsert"), [&log](Query&) { log << "base"; });
    if (c.derivedName) {
        query.afterInsert.replace(QString::fromUtf8(c.derivedName),
                                  [&log, &c](Query& q, const QueryEvent::Handler& inherited) {
                                      if (c.callInheritedFirst)
                                          inherited(q);
                                      log << "derived";
                                      if (c.callInheritedAfter)
                                          inherited(q);
                                  });
    }
    query.afterInsert(query);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(query.afterInsert.handlerName(),
              QString::fromUtf8(c.derivedName ? c.derivedName : "Q_MainTableAfterInsert"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueryEvents,
    ::testing::Values(EventCase{"baseOnly", nullptr, false, false, {"base"}},
                      EventCase{"derivedReplaces", "Q_MainTableAfterInsert", false, false, {"derived"}},
                      EventCase{"derivedCallsBaseFirst", "Q_MainTableAfterInsert", true, false, {"base", "derived"}},
                      EventCase{"derivedCallsBaseAfter", "q_maintableafterinsert", false, true, {"derived", "base"}},
                      EventCase{"otherNameHasNoBase", "Q_OtherAfterInsert", true, false, {"derived"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QueryEvent, ThreeGenerationsChainAndPlainAssignmentUnbinds)
{
    Query query(nullptr, QStringLiteral("Data_Base"));
    QStringList log;
    const QString name = QStringLiteral("Q_Tipo_BaixaBeforePost");
    query.beforePost.bind(name, [&log](Query&) { log << "1"; });
    for (const char* level : {"2", "3"}) {
        query.beforePost.replace(name, [&log, level](Query& q, const QueryEvent::Handler& inherited) {
            inherited(q);
            log << level;
        });
    }
    query.beforePost(query);
    EXPECT_EQ(log, (QStringList{"1", "2", "3"}));

    query.beforePost = [&log](Query&) { log << "plain"; };
    EXPECT_TRUE(query.beforePost.handlerName().isEmpty());
    log.clear();
    query.beforePost(query);
    EXPECT_EQ(log, QStringList{"plain"});
    query.beforePost.clear();
    EXPECT_FALSE(query.beforePost);
}

} // namespace
