// The step table of the workbench, run on a fake view: every event at every
// step, the step it leaves and each write of the step box.
#include "fake_view.h"
#include "messages.h"
#include "workbench.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace moon {
namespace {

using namespace testing_support;

enum class Event { load, release, develop, save, undo };

const char* name(Event e)
{
    switch (e) {
    case Event::load: return "load";
    case Event::release: return "release";
    case Event::develop: return "develop";
    case Event::save: return "save";
    case Event::undo: return "undo";
    }
    return "";
}

struct Transition {
    int from;
    Event event;
    int to;
};

void PrintTo(const Transition& t, std::ostream* out)
{
    *out << name(t.event) << " at step " << t.from;
}

// A photo of 1200 x 1000 pixels in a folder of its own, loaded by its full
// path; the clicks of the worked example over it.
class WorkbenchSteps : public testing::TestWithParam<Transition> {
protected:
    void SetUp() override
    {
        QImage photo(1200, 1000, QImage::Format_RGB32);
        photo.fill(qRgb(90, 90, 90));
        ASSERT_TRUE(photo.save(folder.filePath("moon.bmp")));
        view.setText(Box::fileName, folder.filePath("moon.bmp"));
        bench.windowStart();
    }

    void act(Event event)
    {
        switch (event) {
        case Event::load: bench.load(); break;
        case Event::release: bench.capture(300, 300); break;
        case Event::develop: bench.develop(); break;
        case Event::save: bench.save(); break;
        case Event::undo: bench.undo(); break;
        }
    }

    void reachStep(int step)
    {
        if (step < 0)
            bench.undo();
        if (step >= 1)
            bench.load();
        if (step >= 2)
            bench.capture(494, 999 - 143);
        if (step >= 3)
            bench.capture(557, 999 - 69);
        if (step >= 4)
            bench.develop();
        ASSERT_EQ(bench.state().step, step);
    }

    QTemporaryDir folder;
    FakeView view;
    Workbench bench{view};
};

// The step box is written with each change of step and only then, and a load
// writes it even when the step stays 1.
TEST_P(WorkbenchSteps, moveTheStepAndWriteTheStepBoxOnceWhenItChanges)
{
    const Transition t = GetParam();
    reachStep(t.from);
    view.writes.clear();
    act(t.event);
    EXPECT_EQ(bench.state().step, t.to);
    const bool written = t.to != t.from || t.event == Event::load;
    EXPECT_EQ(view.writesOf(Box::step), written ? QStringList{QString::number(t.to)} : QStringList());
    EXPECT_TRUE(view.messages.isEmpty()) << view.messages.join('\n').toStdString();
}

std::vector<Transition> transitions()
{
    std::vector<Transition> all;
    for (int from = -1; from <= 4; ++from) {
        all.push_back({from, Event::release, from == 1 ? 2 : from == 2 ? 3 : from});
        all.push_back({from, Event::develop, from == 3 ? 4 : from});
        all.push_back({from, Event::save, from == 4 ? 0 : from});
        all.push_back({from, Event::undo, from - 1});
        all.push_back({from, Event::load, 1});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(EventsAtEverySteps, WorkbenchSteps, testing::ValuesIn(transitions()));

}  // namespace
}  // namespace moon

namespace moon {
namespace {

class WorkbenchMemory : public WorkbenchSteps {};

// An allocation that fails while the map is drawn is told as too little
// memory; the step and the views stay as they were, and a later develop works.
TEST_F(WorkbenchMemory, aFailedAllocationInDevelopIsToldAndChangesNothing)
{
    reachStep(3);
    FakeSurface& result = view.surfaces[static_cast<std::size_t>(SurfaceName::resultView)];
    const FakeSurface& photo = view.surfaces[static_cast<std::size_t>(SurfaceName::photoView)];
    const bool photoShown = photo.isShown(), resultShown = result.isShown();
    result.allocationFails = true;
    view.messages.clear();
    bench.develop();
    EXPECT_EQ(bench.state().step, 3);
    EXPECT_EQ(view.messages, QStringList{describe(FileError{FileFailure::outOfMemory, folder.filePath("moon.bmp")})});
    EXPECT_EQ(photo.isShown(), photoShown);
    EXPECT_EQ(result.isShown(), resultShown);
    result.allocationFails = false;
    bench.develop();
    EXPECT_EQ(bench.state().step, 4);
}

}  // namespace
}  // namespace moon
