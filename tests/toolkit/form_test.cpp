// Forms: creation order, control arrays, z-order, removal and the form's own properties.
#include "recorder.h"

#include "data/errors.h"
#include "toolkit/form.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Turns controls into text so that one list comparison checks both order and identity: a single
// control gives its bare name, an array element its name and index, as in "skinimage(2)".
QStringList names(const std::vector<Control*>& controls)
{
    QStringList list;
    // The index is tested for being present, not for its value, so element 0 is still written as
    // "skinimage(0)" and is not mistaken for a single control.
    for (const Control* c : controls)
        list.append(c->index() ? QStringLiteral("%1(%2)").arg(c->name()).arg(*c->index()) : c->name());
    return list;
}

struct FormFixture : ::testing::Test {
    // The observer is attached before any test body runs, so the recorder hears of each control
    // from the first one added.
    FormFixture() { form.setObserver(&recorder); }
    Recorder recorder; // outlives the form, which tells it of its end
    Form form{"frmMain"};
};

TEST_F(FormFixture, ControlsKeepTheirCreationOrderAndAreFoundWithoutRegardToCase)
{
    form.add(ControlKind::CommandButton, "Devbutton");
    form.add(ControlKind::Timer, "Fade");
    form.add(ControlKind::Image, "skinimage", 0);
    // Index 2 follows index 0 directly: the indices of an array may have gaps.
    form.load("skinimage", 2);
    form.add(ControlKind::Image, "bild");
    EXPECT_EQ(names(form.controls()), QStringList({"Devbutton", "Fade", "skinimage(0)", "skinimage(2)", "bild"}));
    EXPECT_EQ(form.find("BILD"), form.controls().back());
    // The 3 is the place in creation order, the 2 the index within the array; both must lead to
    // the same control.
    EXPECT_EQ(form.element("SkinImage", 2), form.controls()[3]);
    EXPECT_EQ(form.find("skinimage"), nullptr) << "an array is no single control";
    // A loaded element is reported to the observer just as an added one is: four calls of add and
    // one of load make five.
    EXPECT_EQ(recorder.added.size(), 5u);
}

TEST_F(FormFixture, ANameIsTakenOnlyOnce)
{
    form.add(ControlKind::CommandButton, "Command1");
    form.add(ControlKind::CommandButton, "cmdMove", 0);
    // The two controls above take "Command1" as a single control and "cmdMove" as an array holding
    // element 0. Each row clashes with one of them, by the same name, by the same element, or by
    // mixing a single control and an array under one name.
    const struct { const char* name; const char* control; std::optional<int> index; } kTaken[] = {
        {"same single control", "command1", std::nullopt},
        {"element beside a single control", "Command1", 0},
        {"single control beside an array", "cmdMove", std::nullopt},
        {"same element", "cmdMove", 0},
    };
    for (const auto& row : kTaken)
        EXPECT_THROW(form.add(ControlKind::CommandButton, row.control, row.index), RuntimeError) << row.name;
    // The refused calls must leave the array usable: a free index next to element 0 is still
    // accepted.
    EXPECT_NO_THROW(form.add(ControlKind::CommandButton, "cmdMove", 1));
}

// Element 0 as the window's templates are: in a panel, with tag, font, size, pointer and its kind's flags.
struct ArrayFixture : FormFixture {
    // Gives element 0 values that a fresh control would not have, so that a copy can be told from
    // a new control. Caption and picture are set as well, because loading must leave those two
    // out.
    ArrayFixture()
    {
        panel.setInnerUnit(Unit::Twip);
        image0.setGeometry(88, 0, 57, 17);
        image0.setTag("skinbase");
        image0.setFont(FontSpec{"MS Sans Serif", 8.25, true});
        image0.setPointer(Pointer{Pointer::Shape::Cross, {}, {}, {}});
        image0.setStretch(true);
        image0.setBorderStyle(1);
        image0.setCaption("G");
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        image0.setPicture(Picture{picture, "x.jpg", {}});
        // Drops the notes about creating and setting up the controls, so that a test sees only
        // what it causes itself.
        recorder.clear();
    }
    // The panel has to be declared before the image, since members are initialised in this order
    // and the image takes the panel as its container.
    Control& panel = form.add(ControlKind::PictureBox, "Picture2");
    Control& image0 = form.add(ControlKind::Image, "skinimage", 0, &panel);
};

TEST_F(ArrayFixture, ALoadedElementIsAHiddenCopyOfElementZero)
{
    // Takes its notes inside the call, because a look at the element afterwards could not tell
    // whether it was reported before or after the properties were copied.
    struct Seen : Recorder {
        void controlAdded(Control& c) override
        {
            tagWhenAdded = c.tag();
            visibleWhenAdded = c.visible();
        }
        QString tagWhenAdded;
        // Starts as true so that the false expected below can only come from a call that saw a
        // hidden element.
        bool visibleWhenAdded = true;
    } seen;
    form.setObserver(&seen);

    Control& element = form.load("skinimage", 3);
    EXPECT_EQ(element.kind(), ControlKind::Image);
    EXPECT_EQ(element.index(), 3);
    EXPECT_EQ(element.tag(), "skinbase");
    EXPECT_EQ(element.font(), image0.font());
    EXPECT_EQ(element.width(), 57);
    EXPECT_EQ(element.height(), 17);
    EXPECT_EQ(element.pointer().shape, Pointer::Shape::Cross);
    EXPECT_EQ(element.container(), &panel);
    EXPECT_TRUE(element.stretch());
    EXPECT_EQ(element.borderStyle(), 1);
    EXPECT_FALSE(element.visible());
    // Element 0 has the caption "G" and a red picture; neither is handed on to the loaded element.
    EXPECT_TRUE(element.caption().isEmpty());
    EXPECT_TRUE(element.picture().isEmpty());
    EXPECT_EQ(seen.tagWhenAdded, "skinbase") << "the observer sees the finished copy";
    EXPECT_FALSE(seen.visibleWhenAdded);
    EXPECT_EQ(form.elementIndices("skinimage"), std::vector<int>({0, 3}));
    EXPECT_EQ(form.elementCount("skinimage"), 2);
    // The local observer dies at the end of this test, before the form does. The fixture's
    // recorder must be back in place by then, or the form would report its end to an object that
    // is gone.
    form.setObserver(&recorder);
}

TEST_F(ArrayFixture, LoadRefusesTakenIndicesAndArraysWithoutElementZero)
{
    form.load("skinimage", 1);
    EXPECT_THROW(form.load("skinimage", 1), RuntimeError);
    // Element 0 exists from the fixture, so its index counts as taken like that of a loaded
    // element.
    EXPECT_THROW(form.load("skinimage", 0), RuntimeError);
    EXPECT_THROW(form.load("skinimage", -1), RuntimeError);
    // An array may be started with add at any free index, here 6, but load needs element 0 to copy
    // from.
    form.add(ControlKind::CommandButton, "cmdMove", 6);
    EXPECT_THROW(form.load("cmdMove", 7), RuntimeError) << "no element 0";
    EXPECT_THROW(form.load("nothing", 1), RuntimeError);
}

TEST_F(ArrayFixture, UnloadRemovesOnlyLoadedElements)
{
    form.load("skinimage", 1);
    form.load("skinimage", 2);
    form.unload("skinimage", 1);
    EXPECT_EQ(recorder.removing, std::vector<QString>({"skinimage(1)"}));
    EXPECT_EQ(form.element("skinimage", 1), nullptr);
    EXPECT_EQ(form.elementIndices("skinimage"), std::vector<int>({0, 2}));

    form.unload("skinimage", 1); // no longer loaded: nothing happens
    EXPECT_EQ(recorder.removing.size(), 1u);
    // Element 0 came from add and not from load, so unloading it is an error, while unloading an
    // index that is not there is silently ignored.
    EXPECT_THROW(form.unload("skinimage", 0), RuntimeError);
    form.add(ControlKind::CommandButton, "Spielstand", 8);
    EXPECT_THROW(form.unload("Spielstand", 8), RuntimeError) << "an element the form was made with";
    form.load("skinimage", 1);
    EXPECT_NE(form.element("skinimage", 1), nullptr) << "an unloaded index can be loaded again";
}

TEST_F(FormFixture, RemovingAPanelRemovesWhatItHoldsFirstAndDropsTheFocus)
{
    Control& panel = form.add(ControlKind::PictureBox, "Picture5");
    Control& text = form.add(ControlKind::TextBox, "Text1", std::nullopt, &panel);
    form.add(ControlKind::CommandButton, "Command1", std::nullopt, &panel);
    form.add(ControlKind::CommandButton, "outside");
    form.setFocus(&text);
    // Forgets the additions and the focus given to the text box, so that the single null recorded
    // below is the loss of focus during the removal.
    recorder.clear();
    form.remove(panel);
    // The contents go in creation order and the panel last, so an observer can still rely on the
    // container while its contents are being removed.
    EXPECT_EQ(recorder.removing, std::vector<QString>({"Text1", "Command1", "Picture5"}));
    EXPECT_EQ(recorder.focus, std::vector<const Control*>({nullptr}));
    EXPECT_EQ(form.focus(), nullptr);
    EXPECT_EQ(names(form.controls()), QStringList({"outside"}));
    // With a null container the z-order lists what lies directly on the form, which is now only
    // the button outside the panel.
    EXPECT_TRUE(form.zOrder(nullptr).size() == 1);
}

TEST_F(FormFixture, ImagesAndLabelsLieBelowTheOtherKinds)
{
    // The kinds are created in mixed order on purpose: button1 comes before image1, and yet the
    // first step expects the image and the label behind it.
    Control& button1 = form.add(ControlKind::CommandButton, "button1");
    Control& image1 = form.add(ControlKind::Image, "image1");
    form.add(ControlKind::Label, "label1");
    form.add(ControlKind::Timer, "Timer1");
    form.add(ControlKind::CommandButton, "button2");
    Control& box = form.add(ControlKind::PictureBox, "box");
    form.add(ControlKind::CommandButton, "inside", std::nullopt, &box);
    Control& player = form.add(ControlKind::MediaPlayer, "player");

    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList backToFront;
    };
    // The steps build on one another, so each expected order starts from the one before. Bringing
    // image1 to the front, for instance, only swaps it with label1, because both stay in the lower
    // layer.
    const Step kSteps[] = {
        {"new controls lie at the front of their layer, timers nowhere", [] {},
         {"image1", "label1", "button1", "button2", "box", "player"}},
        {"an image brought to the front stays below the buttons", [&] { form.bringToFront(image1); },
         {"label1", "image1", "button1", "button2", "box", "player"}},
        {"a button to the front", [&] { form.bringToFront(button1); },
         {"label1", "image1", "button2", "box", "player", "button1"}},
        {"a player to the back stays above the images", [&] { form.sendToBack(player); },
         {"label1", "image1", "player", "button2", "box", "button1"}},
    };
    for (const Step& step : kSteps) {
        step.act();
        EXPECT_EQ(names(form.zOrder(nullptr)), step.backToFront) << step.name;
    }
    // A control inside a container appears in that container's own order and not in the form's.
    EXPECT_EQ(names(form.zOrder(&box)), QStringList({"inside"}));
    // This is a list of three null pointers: one note for each of the three moves, naming the form
    // itself as the container. Creating controls adds no such note.
    EXPECT_EQ(recorder.zOrders, std::vector<const Control*>(3, nullptr));
}

TEST_F(FormFixture, FormPropertiesNotifyWhenTheyChange)
{
    form.setCaption("Fabelkraft");
    // The same caption a second time must stay silent; the list below holds Caption only once.
    form.setCaption("Fabelkraft");
    form.setBackColor(255);
    form.setFont(FontSpec{"Comic Sans MS", 12, true});
    form.setPointer(Pointer{Pointer::Shape::Cross, {}, {}, {}});
    form.setVisible(true);
    form.setSize(1366, 768); // already so
    form.setSize(960, 540);
    EXPECT_EQ(recorder.formChanges, std::vector<Property>({Property::Caption, Property::BackColor, Property::Font,
                                                           Property::Pointer, Property::Visible, Property::Geometry}));
    EXPECT_EQ(form.width(), 960);
    EXPECT_EQ(form.innerHeight(), 540);
}

TEST_F(FormFixture, RaiseHandsEventsToTheHandler)
{
    Control& button = form.add(ControlKind::CommandButton, "Command1");
    form.raise(&button, Event{}); // no handler yet: nothing
    std::vector<std::pair<Control*, EventType>> seen;
    // The handler replaces itself while it is running, which the form has to survive. The second
    // handler writes down Load whatever event it gets, so the second click shows up as Load and
    // proves that the replacement took effect.
    form.setHandler([&](Control* c, const Event& e) {
        seen.emplace_back(c, e.type);
        form.setHandler([&](Control* c, const Event& e) { seen.emplace_back(c, EventType::Load); });
    });
    Event click;
    click.type = EventType::Click;
    form.raise(&button, click);
    form.raise(nullptr, click);
    EXPECT_EQ(seen, (std::vector<std::pair<Control*, EventType>>{{&button, EventType::Click}, {nullptr, EventType::Load}}));
}

TEST_F(FormFixture, TheObserverHearsOfTheFormsEnd)
{
    struct Ending : Recorder {
        void formDestroying(Form& f) override { controlsLeft = int(f.controls().size()); }
        // The -1 stands for "not called", which differs from the 0 that a call after the controls
        // were gone would give.
        int controlsLeft = -1;
    } ending;
    {
        // The inner block ends the form while its observer is still alive; the timer is there to
        // be counted at that moment.
        Form doomed("xtra");
        doomed.add(ControlKind::Timer, "Timer1");
        doomed.setObserver(&ending);
    }
    EXPECT_EQ(ending.controlsLeft, 1);
}

} // namespace
