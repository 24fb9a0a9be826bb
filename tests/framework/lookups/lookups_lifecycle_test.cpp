// The lookups' share of start-up and LibExit: made in the stated order
// before the error window and the data module, destroyed by LibExit in the
// stated order with each reference cleared first, and the multi-select
// lookup left to the application object until unload.

#include "errors/erro.h"
#include "framework/lookups/pesquisa_global.h"
#include "framework/lookups/pesquisa_global2.h"
#include "framework/lookups/pesquisa_global5.h"
#include "framework/lookups/pesquisa_global5_report.h"
#include "module/module_application.h"
#include "session/datamodule_library.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <vector>

using namespace norva;

namespace {

// One entry per shared object that has died, appended in the order of death. referenceEmpty is
// sampled inside the destroyed signal, so it tells the state at that very moment and not at the
// end of the test.
struct Destroyed {
    QString name;
    bool referenceEmpty;
};

// Whether the module reference of a shared object is empty now.
bool referenceEmpty(const QString& name)
{
    if (name == QLatin1String("F_PesquisaGlobal"))
        return module::F_PesquisaGlobal == nullptr;
    if (name == QLatin1String("F_PesquisaGlobal2"))
        return module::F_PesquisaGlobal2 == nullptr;
    if (name == QLatin1String("F_PesquisaGlobal5"))
        return module::F_PesquisaGlobal5 == nullptr;
    if (name == QLatin1String("F_PesquisaGlobal5Report"))
        return module::F_PesquisaGlobal5Report == nullptr;
    if (name == QLatin1String("F_Erro"))
        return module::F_Erro == nullptr;
    // Any name not matched above is answered from DataModule_Library. A further shared object
    // needs its own branch, or its entry would report the wrong reference.
    return module::DataModule_Library == nullptr;
}

class LookupsLifecycle : public ::testing::Test {
protected:
    void SetUp() override { module::startUp(); }
    void TearDown() override
    {
        // The LibExit test has already made both calls when it gets here, so a second LibExit and
        // a second unload must do no harm.
        module::LibExit();
        module::unload();
    }

    // Records, when each shared object goes, whether its reference was empty.
    void watch()
    {
        const std::vector<QObject*> objects{module::F_PesquisaGlobal, module::F_PesquisaGlobal2,
                                            module::F_PesquisaGlobal5, module::F_PesquisaGlobal5Report,
                                            module::F_Erro, module::DataModule_Library};
        for (QObject* object : objects) {
            ASSERT_NE(object, nullptr);
            // The name is copied into the handler, which then has no need to touch an object that
            // is already being destroyed.
            const QString name = object->objectName();
            // The connection lasts until the object dies and the handler writes to this fixture.
            // The objects must therefore be gone before the fixture is, which the unload in
            // TearDown sees to.
            QObject::connect(object, &QObject::destroyed,
                             [this, name] { destroyed.push_back({name, referenceEmpty(name)}); });
        }
    }

    std::vector<Destroyed> destroyed;
};

TEST_F(LookupsLifecycle, StartUpMakesTheLookupsFirstInTheirOrder)
{
    QWidget* owner = module::Application->mainWindow();
    ASSERT_NE(owner, nullptr);
    QStringList windows;
    // children() keeps the order in which children were added, so the list stands for the order of
    // creation. The F_ prefix drops whatever else the main window owns.
    for (QObject* child : owner->children()) {
        if (child->objectName().startsWith(QLatin1String("F_")))
            windows << child->objectName();
    }
    EXPECT_EQ(windows, (QStringList{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                    "F_PesquisaGlobal5Report", "F_Erro"}));
    EXPECT_NE(module::DataModule_Library, nullptr) << "made after the windows";
    EXPECT_FALSE(module::F_PesquisaGlobal->isVisible());
}

TEST_F(LookupsLifecycle, LibExitDestroysInOrderWithTheReferenceClearedFirst)
{
    watch();
    // A QPointer turns null when its object is deleted, so it can be tested after LibExit and
    // again after unload without touching freed memory.
    QPointer<framework::TF_PesquisaGlobal5Report> report = module::F_PesquisaGlobal5Report;
    module::LibExit();

    // Six objects are watched and five go here. The assertion stops the test before the loop could
    // index past the order list.
    ASSERT_EQ(destroyed.size(), 5u);
    const QStringList order{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro",
                            "DataModule_Library"};
    for (size_t i = 0; i < destroyed.size(); ++i) {
        EXPECT_EQ(destroyed[i].name, order.at(static_cast<qsizetype>(i)));
        EXPECT_TRUE(destroyed[i].referenceEmpty) << destroyed[i].name.toStdString();
    }
    ASSERT_TRUE(report) << "the multi-select lookup stays with the application object";
    EXPECT_EQ(module::F_PesquisaGlobal5Report, report.data());

    module::unload();
    EXPECT_FALSE(report);
    // Only one entry was added by unload, so the multi-select lookup is the sixth, at index 5.
    ASSERT_EQ(destroyed.size(), 6u);
    EXPECT_EQ(destroyed[5].name, QStringLiteral("F_PesquisaGlobal5Report"));
    EXPECT_TRUE(destroyed[5].referenceEmpty);
}

} // namespace
