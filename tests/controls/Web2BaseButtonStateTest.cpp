// SPDX-License-Identifier: MIT
// Which face the base button shows, and where its caption sits, as the platform's
// pointer and key input reach it through an offscreen form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ButtonProbes.h"
#include "lumento/Lumento.Helpers.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TImage.h"
#include "lumento/platform/ui/TLayout.h"
#include "lumento/platform/ui/TStyleBook.h"
#include "lumento/platform/ui/TText.h"
#include "support/TTempFolder.h"

using namespace Lumento;
using namespace Lumento::Testing;

namespace {

// One solid colour per face, so that the picture on screen names its face.
const struct {
    // Used as the name in the test tables: LoadFaces takes a string of these letters and FaceShown
    // gives one back.
    char Letter;
    // Put after the base name, so "NOD" gives NOD.png, NOD-over.png and NOD-down.png, the names
    // LoadBitmaps derives from the first of them.
    const char* Suffix;
    // Must differ from the other rows and survive saving unchanged, because FaceShown compares for
    // exact equality. The colours are opaque and the files PNG, so no rounding gets in.
    TAlphaColor Colour;
} FaceFiles[] = {
    { 'N', ".png", 0xFF102030 },
    { 'O', "-over.png", 0xFF405060 },
    { 'D', "-down.png", 0xFF708090 },
    { 'A', "-active.png", 0xFFA0B0C0 },
};

// Reads one pixel of the image part and looks its colour up in FaceFiles. The other answers keep
// failures apart: no usable image part, an image part with an empty bitmap, and a colour that
// belongs to no face.
std::string FaceShown(TOpenBaseButton& button)
{
    // The cast gives null both for a missing part and for a part of another class, so the two read
    // the same to the tests.
    auto* image = dynamic_cast<TImage*>(button.FindStyleResource("image"));
    if (image == nullptr)
        return "no image part";
    if (image->Bitmap().IsEmpty())
        return "none";
    const TAlphaColor colour = PixelAt(image->Bitmap(), 0, 0);
    for (const auto& face : FaceFiles)
        if (face.Colour == colour)
            return std::string(1, face.Letter);
    return "unknown " + Argb(colour);
}

TRectF CaptionMargins(TOpenBaseButton& button)
{
    auto* text = dynamic_cast<TText*>(button.FindStyleResource("text"));
    // No expected margin in these tests is -99, so a missing caption part fails the comparison
    // instead of passing by chance.
    return text != nullptr ? text->Margins().Rect() : TRectF { -99, -99, -99, -99 };
}

// Input as data, so that a table row can spell out a whole scenario. Press and release steps carry
// no position: they happen wherever the last In or Out left the pointer.
enum class TStep {
    In,
    Out,
    Press,
    Release,
    PressRight,
    ReleaseRight,
    EnterKey,
    Disable,
    Enable,
    Hide,
    Show,
    MoveAway, // bounds set from code, away from both pointer places
    MoveBack,
    Shrink,
    AlignRight, // realigned to the form's right edge, under the Out place
    WidenForm, // the realign after the resize takes it away from the Out place
    Reparent, // into a panel below, away from both pointer places
};

// A form with one base button at (20, 20), 121 x 33, whose faces come from files.
class BaseButtonOnForm : public testing::Test {
protected:
    // Tests also call this once per table row. The form stays and gains another button, to which
    // Button then points; the one before lives on in the form unless the test deletes it.
    void SetUp() override
    {
        Form.SetClientWidth(300);
        Form.SetClientHeight(120);
        Button = new TOpenBaseButton(&Form);
        Button->SetParent(&Form);
        Button->SetBounds(20, 20, 121, 33);
        // Four different sides, so that swapped sides would show. The top one is what the tests
        // watch: 2 at rest or pressed, 1 while the pointer is over an unpressed button.
        Button->TextMargin().SetRect({ 3, 2, 5, 7 });
    }

    // Loads the faces named by letters ("NOD": normal, over and down; no active face).
    void LoadFaces(const std::string& letters)
    {
        // The letters double as the file name, because the rows of a table share one folder: a row
        // with "NDA" looks for NDA-over.png and cannot pick up the NODA-over.png of an earlier
        // row. With no letters, "none" names files that are never written.
        const std::string base = Folder.File(letters.empty() ? "none" : letters);
        for (const auto& face : FaceFiles) {
            if (letters.find(face.Letter) == std::string::npos)
                continue;
            TBitmap bitmap;
            FillSolid(bitmap, 121, 33, face.Colour);
            bitmap.SaveToFile(base + face.Suffix);
        }
        // The name is passed even when that file was not written: for "O" there is no O.png, yet
        // O-over.png is still found as its companion.
        Button->LoadBitmaps(base + ".png");
    }

    // Pointer and key steps go in through the form, not the button's own handlers, so hit testing,
    // hover tracking and mouse capture take part in the result.
    void Run(const std::vector<TStep>& steps)
    {
        for (TStep step : steps) {
            switch (step) {
            case TStep::In:
                // Near the middle of the button, which covers x 20 to 141 and y 20 to 53.
                Pointer = { 80, 36 };
                Form.DispatchMouseMove(Pointer.X, Pointer.Y, {});
                break;
            case TStep::Out:
                Pointer = { 250, 100 };
                Form.DispatchMouseMove(Pointer.X, Pointer.Y, {});
                break;
            case TStep::Press:
                // The shift state names the button being pressed, while the matching release
                // passes an empty one, as the button is up by then.
                Form.DispatchMouseDown(
                    TMouseButton::mbLeft, Pointer.X, Pointer.Y, TShiftState { TShiftStateFlag::ssLeft });
                break;
            case TStep::Release:
                Form.DispatchMouseUp(TMouseButton::mbLeft, Pointer.X, Pointer.Y, {});
                break;
            case TStep::PressRight:
                Form.DispatchMouseDown(
                    TMouseButton::mbRight, Pointer.X, Pointer.Y, TShiftState { TShiftStateFlag::ssRight });
                break;
            case TStep::ReleaseRight:
                Form.DispatchMouseUp(TMouseButton::mbRight, Pointer.X, Pointer.Y, {});
                break;
            case TStep::EnterKey:
                Form.DispatchKeyDown(vkReturn, 0, {});
                break;
            case TStep::Disable:
            case TStep::Enable:
                Button->SetEnabled(step == TStep::Enable);
                break;
            case TStep::Hide:
            case TStep::Show:
                Button->SetVisible(step == TStep::Show);
                break;
            case TStep::MoveAway:
                // Covers x 150 to 271 and y 60 to 93: below the In place at y 36 and above the Out
                // place at y 100.
                Button->SetBounds(150, 60, 121, 33);
                break;
            case TStep::MoveBack:
                Button->SetBounds(20, 20, 121, 33);
                break;
            case TStep::Shrink:
                // Leaves x 20 to 60 and y 20 to 30, so a pointer at (80, 36) is now outside
                // without having moved.
                Button->SetSize(40, 10);
                break;
            case TStep::AlignRight:
                // In a form 300 wide the button then covers x 179 to 300, which takes in the Out
                // place at x 250. After WidenForm it covers x 379 to 500, and the same pointer is
                // outside.
                Button->SetAlign(TAlignLayout::alRight);
                break;
            case TStep::WidenForm:
                Form.SetClientWidth(500);
                break;
            case TStep::Reparent: {
                auto* panel = new TLayout(&Form);
                panel->SetParent(&Form);
                // The panel starts at y 200, beneath both pointer places and past the form's
                // client height of 120.
                panel->SetBounds(0, 200, 300, 60);
                Button->SetParent(panel);
                break;
            }
            }
        }
    }

    // Declared before Form, so it is destroyed after it: the face files outlive the button that
    // loaded them.
    TTempFolder Folder;
    TForm Form { nullptr };
    // Owned by Form, which frees it. A test may delete it earlier, but has to call SetUp before
    // using it again.
    TOpenBaseButton* Button = nullptr;
    // Where the pointer steps act. It starts at the Out place, and setting it does not tell the
    // form anything; that takes a dispatched move.
    TPointF Pointer { 250, 100 };
};

} // namespace

// Looks at a button of its own without owner or form, because SetUp has already changed the text
// margin of the fixture's button.
TEST_F(BaseButtonOnForm, ConstructionLeavesTheDeclaredValues)
{
    TWeb2BaseButton button(nullptr);
    EXPECT_EQ(button.Cursor(), crHandPoint);
    EXPECT_FALSE(button.CanFocus());
    EXPECT_EQ(button.TextMargin().Rect(), (TRectF { 0, 0, 0, 0 }));
    EXPECT_FALSE(button.Default());
    EXPECT_FALSE(button.Cancel());
}

TEST_F(BaseButtonOnForm, StateTableChoosesTheFaceAndTheCaptionOffset)
{
    using enum TStep;
    // Expected results show the order of fallback. A button that stays pressed with the pointer
    // elsewhere wants the active face: "NODA" gives A, "NOD" falls back to D and "NO" to N. The
    // caption does not depend on the faces: with "NDA" and the pointer over, the normal face shows
    // but the top margin still drops from 2 to 1.
    const struct {
        const char* State;
        const char* Faces; // faces present
        bool StaysPressed;
        std::vector<TStep> Input;
        const char* Shown;
        float TopMargin;
    } cases[] = {
        { "idle", "NODA", false, {}, "N", 2 },
        { "pointer over", "NODA", false, { In }, "O", 1 },
        { "pointer over, no over face", "NDA", false, { In }, "N", 1 },
        { "pointer left again", "NODA", false, { In, Out }, "N", 2 },
        { "held press", "NODA", false, { In, Press }, "D", 2 },
        { "held press, no down face", "NOA", false, { In, Press }, "N", 2 },
        { "released over the button", "NODA", false, { In, Press, Release }, "O", 1 },
        { "stays pressed, pointer elsewhere", "NODA", true, { In, Press, Release, Out }, "A", 2 },
        { "stays pressed, pointer elsewhere, no active face", "NOD", true, { In, Press, Release, Out }, "D",
            2 },
        { "stays pressed, pointer elsewhere, only normal and over", "NO", true, { In, Press, Release, Out },
            "N", 2 },
        { "stays pressed, pointer over: never the active face", "NODA", true, { In, Press, Release }, "D",
            2 },
        { "stays pressed, toggled off again", "NODA", true, { In, Press, Release, Press, Release }, "O", 1 },
        { "no faces at all, pointer over", "", false, { In }, "none", 1 },
        { "no candidate left: the last face stays", "O", false, { In, Out }, "O", 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.State);
        TearDown();
        SetUp();
        // Loaded before the first paint, since loading alone does not refresh a button whose style
        // is already applied.
        LoadFaces(c.Faces);
        Button->SetStaysPressed(c.StaysPressed);
        Form.PaintAll(); // applies the style
        Run(c.Input);
        EXPECT_EQ(FaceShown(*Button), c.Shown);
        EXPECT_EQ(CaptionMargins(*Button), (TRectF { 3, c.TopMargin, 5, 7 }));
    }
}

TEST_F(BaseButtonOnForm, TheFaceFollowsTheStateOnEveryPath)
{
    using enum TStep;
    // Each row changes the button by some way other than a plain enter, leave or click, then
    // checks that picture, caption, button flags and the form's own records agree.
    const struct {
        const char* Path;
        bool StaysPressed;
        bool ClickDisables; // a Default button whose OnClick disables it
        std::vector<TStep> Input;
        const char* Shown;
        bool Pressed, Hovered;
        bool Held = false; // the buttons are still down, the capture with them
    } cases[] = {
        { "pointer over, disable", false, false, { In, Disable }, "N", false, false },
        { "pointer over, hide, pointer away, show", false, false, { In, Hide, Out, Show }, "N", false,
            false },
        { "pointer over, hide, show under the still pointer", false, false, { In, Hide, Show }, "O", false,
            true },
        { "pointer over a disabled button, enable", false, false, { Disable, In, Enable }, "O", false, true },
        { "press and hold, disable, release outside, enable", false, false,
            { In, Press, Disable, Out, Release, Enable }, "N", false, false },
        { "press and hold, hide, release, show elsewhere", false, false,
            { In, Press, Hide, Release, Out, Show }, "N", false, false },
        { "stays pressed, disabled under the pointer: still pressed, not over", true, false,
            { In, Press, Release, Disable }, "A", true, false },
        { "a Default button whose click disables it: pointer away, enable", false, true,
            { In, EnterKey, Out, Enable }, "N", false, false },
        { "pointer still, bounds set away from it", false, false, { In, MoveAway }, "N", false, false },
        { "pointer still, the button shrinks away from it", false, false, { In, Shrink }, "N", false, false },
        { "pointer still, the button comes back under it", false, false, { In, MoveAway, MoveBack }, "O",
            false, true },
        { "pointer still, realigned under it", false, false, { Out, AlignRight }, "O", false, true },
        { "pointer still, the realign after a resize takes it away", false, false,
            { AlignRight, Out, WidenForm }, "N", false, false },
        { "press and hold, moved away from the pointer", false, false, { In, Press, MoveAway }, "N", false,
            false, true },
        { "press and hold, re-parented away", false, false, { In, Press, Reparent }, "N", false, false },
        { "a left press while the right button holds the capture elsewhere", true, false,
            { In, PressRight, Out, Press, Release, ReleaseRight }, "N", false, false },
        { "a plain button: not pressed when the pointer comes in during that press", false, false,
            { In, PressRight, Out, Press, In }, "O", false, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        // A case of its own: no press held, no button of the case before.
        Form.DispatchMouseUp(TMouseButton::mbLeft, Pointer.X, Pointer.Y, {});
        // Both releases come before the delete, so that a row which ends with a button held, like
        // the last one, leaves no capture on the button about to be freed.
        Form.DispatchMouseUp(TMouseButton::mbRight, Pointer.X, Pointer.Y, {});
        Pointer = { 250, 100 };
        delete Button;
        // Also sets the client width back to 300 after a row that used WidenForm.
        SetUp();
        LoadFaces("NODA");
        Button->SetStaysPressed(c.StaysPressed);
        int clicks = 0;
        if (c.ClickDisables) {
            // Makes the EnterKey step click the button, which then becomes disabled in the middle
            // of handling its own click.
            Button->SetDefault(true);
            Button->OnClick = [&](TObject*) {
                ++clicks;
                Button->SetEnabled(false);
            };
        }
        Form.PaintAll(); // applies the style
        Run(c.Input);
        EXPECT_EQ(FaceShown(*Button), c.Shown);
        // The caption moves up for hover without press: 2 becomes 1. A pressed button keeps 2 even
        // with the pointer over it.
        EXPECT_EQ(CaptionMargins(*Button), (TRectF { 3, c.Hovered && !c.Pressed ? 1.0f : 2.0f, 5, 7 }));
        EXPECT_EQ(Button->IsPressed(), c.Pressed);
        EXPECT_EQ(Button->IsMouseOver(), c.Hovered);
        // Hover is recorded twice, in the button and in the form. Checking both catches a path
        // that updates one and leaves the other stale.
        EXPECT_EQ(Form.Hovered() == Button, c.Hovered);
        // Moving a held button by its bounds keeps the capture, whereas re-parenting or disabling
        // it gives the capture up.
        EXPECT_EQ(Form.Captured(), c.Held ? Button : nullptr);
        EXPECT_EQ(clicks, c.ClickDisables ? 1 : 0);
    }
}

TEST_F(BaseButtonOnForm, FacesLoadedLaterShowAtTheNextRefresh)
{
    Form.PaintAll();
    EXPECT_EQ(FaceShown(*Button), "none");
    LoadFaces("NO");
    // The image part exists since the paint above, but keeps its empty bitmap until a state
    // change, here the pointer coming in, makes the button choose a face again.
    EXPECT_EQ(FaceShown(*Button), "none");
    Run({ TStep::In });
    EXPECT_EQ(FaceShown(*Button), "O");
}

TEST_F(BaseButtonOnForm, TextMarginRefreshesOnlyWhenASideChanges)
{
    // Counts refreshes by overriding the hook that puts the face and caption in place. The
    // inherited version runs first, so the button still behaves normally.
    class TCountingButton : public TOpenBaseButton {
    public:
        using TOpenBaseButton::TOpenBaseButton;
        int Refreshes = 0;

    protected:
        void ShowStateFace() override
        {
            TOpenBaseButton::ShowStateFace();
            ++Refreshes;
        }
    };
    auto* button = new TCountingButton(&Form);
    button->SetParent(&Form);
    button->SetBounds(150, 20, 121, 33);
    Form.PaintAll();
    // Taken as a baseline because applying the style refreshes too; the checks below count from
    // here.
    const int afterStyle = button->Refreshes;
    // Four zeros, the value a new button already has, so assigning it must not count as a change.
    TBounds same(TRectF {});
    button->SetTextMargin(same);
    EXPECT_EQ(button->Refreshes, afterStyle);
    TBounds other(TRectF { 1, 4, 1, 1 });
    button->SetTextMargin(other);
    // Four sides change in one assignment, yet it costs one refresh, not four.
    EXPECT_EQ(button->Refreshes, afterStyle + 1);
    EXPECT_EQ(CaptionMargins(*button), (TRectF { 1, 4, 1, 1 }));
    // Changes the margin object in place, without SetTextMargin; the button has to notice this as
    // well.
    button->TextMargin().SetTop(0);
    EXPECT_EQ(button->Refreshes, afterStyle + 2);
    // This enters the fixture's button at (80, 36). The move to x 200 then goes from there into
    // the counting button, which covers x 150 to 271.
    Run({ TStep::In });
    Form.DispatchMouseMove(200, 36, {});
    // The hover offset is taken from the current top margin without stopping at zero: 0 - 1 = -1.
    EXPECT_EQ(CaptionMargins(*button), (TRectF { 1, -1, 1, 1 }));
}

namespace {

// Styles registered for the re-application tests; each lookup builds a fresh object.
std::unique_ptr<TControl> CaptionOnlyStyle()
{
    // The layout owns the text and the caller owns the layout, so freeing the returned object
    // frees the whole style.
    auto layout = std::make_unique<TLayout>(nullptr);
    auto* text = new TText(layout.get());
    // The button finds its parts by style name; with no "image" here, it has to manage with a
    // caption alone.
    text->SetStyleName("text");
    text->SetParent(layout.get());
    text->SetAlign(TAlignLayout::alCenter);
    return layout;
}

std::unique_ptr<TControl> WrongKindsStyle()
{
    // The names are the ones the button looks for, but the classes are swapped, so a lookup
    // succeeds and the cast after it gives null.
    auto layout = std::make_unique<TLayout>(nullptr);
    auto* notAnImage = new TText(layout.get());
    notAnImage->SetStyleName("image");
    notAnImage->SetParent(layout.get());
    auto* notAText = new TImage(layout.get());
    notAText->SetStyleName("text");
    notAText->SetParent(layout.get());
    return layout;
}

} // namespace

// Every change of style lookup replaces the style object the button took its parts from. Pointer
// input after each change makes the button use its parts again, which would reach freed memory if
// it had kept the old ones.
TEST_F(BaseButtonOnForm, ReappliedStylesNeverLeaveAPointerIntoTheFreedOne)
{
    TStyleBook::Global().Register("web2-caption-only", CaptionOnlyStyle);
    TStyleBook::Global().Register("web2-wrong-kinds", WrongKindsStyle);
    LoadFaces("NO");
    Button->SetText("Apple");
    Form.PaintAll();
    EXPECT_EQ(FaceShown(*Button), "N");

    // A caption without an image part still follows TextMargin.
    Button->SetStyleLookup("web2-caption-only");
    Form.PaintAll();
    Run({ TStep::In });
    EXPECT_EQ(FaceShown(*Button), "no image part");
    EXPECT_EQ(CaptionMargins(*Button), (TRectF { 3, 1, 5, 7 }));
    // The caption text belongs to the button, so a newly built text part receives it again.
    EXPECT_EQ(dynamic_cast<TText*>(Button->FindStyleResource("text"))->Text(), "Apple");

    // Parts of the wrong kind count as absent.
    Button->SetStyleLookup("web2-wrong-kinds");
    Form.PaintAll();
    // There is nothing to read back from parts of the wrong kind; this step passes if the input is
    // handled without a crash.
    Run({ TStep::Out, TStep::In, TStep::Press, TStep::Release });

    // Back to the default style object, several times over.
    for (int i = 0; i < 3; ++i) {
        // Gives default, caption-only, default.
        Button->SetStyleLookup(i % 2 == 0 ? "" : "web2-caption-only");
        Form.PaintAll();
        // The pointer is already inside from the run before, so it goes out first to make a real
        // change of state on the new parts.
        Run({ TStep::Out, TStep::In });
    }
    Button->SetStyleLookup("");
    Form.PaintAll();
    Run({ TStep::Out, TStep::In });
    EXPECT_EQ(FaceShown(*Button), "O");
    EXPECT_EQ(CaptionMargins(*Button), (TRectF { 3, 1, 5, 7 }));
    // The style book is global, so names left in it would be visible to later tests in the same
    // process.
    TStyleBook::Global().Unregister("web2-caption-only");
    TStyleBook::Global().Unregister("web2-wrong-kinds");
}

TEST_F(BaseButtonOnForm, DefaultAndCancelAnswerEnterAndEscape)
{
    // Sees the dialog keys that no button consumed.
    class TKeyWitness : public TControl {
    public:
        using TControl::TControl;
        std::vector<std::uint16_t> Keys;
        // The key is passed by reference and a handler consumes it by setting it to 0. A key still
        // nonzero after the inherited handling was not used by anyone asked so far.
        void DialogKey(std::uint16_t& key, TShiftState shift) override
        {
            TControl::DialogKey(key, shift);
            if (key != 0)
                Keys.push_back(key);
        }
    };
    const struct {
        bool Default, Cancel;
        std::uint16_t Key;
        TShiftState Shift;
        int Clicks;
    } cases[] = {
        { true, false, vkReturn, {}, 1 },
        { true, false, vkReturn, TShiftState { TShiftStateFlag::ssCtrl }, 1 },
        { true, false, vkEscape, {}, 0 },
        { false, true, vkEscape, {}, 1 },
        { false, true, vkReturn, {}, 0 },
        { true, true, vkReturn, {}, 1 },
        { true, true, vkEscape, TShiftState { TShiftStateFlag::ssShift }, 1 },
        { false, false, vkReturn, {}, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::Message() << "Default " << c.Default << ", Cancel " << c.Cancel << ", key " << c.Key);
        // A form for each row, apart from the fixture's, so no other button can answer the key.
        TForm form(nullptr);
        auto* button = new TWeb2BaseButton(&form);
        button->SetParent(&form);
        auto* witness = new TKeyWitness(&form);
        // Parented after the button: a witness asked first would record the key before the button
        // could consume it.
        witness->SetParent(&form);
        button->SetDefault(c.Default);
        button->SetCancel(c.Cancel);
        int clicks = 0;
        button->OnClick = [&](TObject*) { ++clicks; };
        form.DispatchKeyDown(c.Key, 0, c.Shift);
        EXPECT_EQ(clicks, c.Clicks);
        // A key does exactly one of two things: it clicks the button and is consumed, or it
        // reaches the witness unchanged.
        EXPECT_EQ(witness->Keys,
            c.Clicks == 0 ? std::vector<std::uint16_t> { c.Key } : std::vector<std::uint16_t> {});
    }
}

TEST_F(BaseButtonOnForm, ADefaultButtonFreedByItsClickIsNotTouchedAgain)
{
    auto* button = new TWeb2BaseButton(&Form);
    button->SetParent(&Form);
    button->SetDefault(true);
    // With both flags set, a check of Cancel after the Enter click would read the freed button.
    button->SetCancel(true);
    // The handler is stored in the button it deletes, so the delete has to be the last thing it
    // does.
    button->OnClick = [button](TObject*) { delete button; };
    Form.DispatchKeyDown(vkReturn, 0, {});
    EXPECT_EQ(Form.ChildrenCount(), 1); // only the fixture's button is left
}

namespace {

// Which of a tab button's painted faces its image shows (as copied for the screen).
std::string TabFaceShown(TOpenWeb2TabButton& tab)
{
    auto* image = dynamic_cast<TImage*>(tab.FindStyleResource("image"));
    const struct {
        const char* Name;
        TBitmap* Face;
    } faces[] = { { "normal", tab.FButton.get() }, { "over", tab.FButtonOver.get() },
        { "down", tab.FButtonDown.get() } };
    for (const auto& face : faces) {
        TBitmap copy;
        // The comparison uses a copy made by CopyBitmapContent, not the face itself, to match what
        // the image part holds.
        CopyBitmapContent(copy, *face.Face);
        if (SamePixels(copy, image->Bitmap()))
            return face.Name;
    }
    return "other";
}

} // namespace

TEST(Web2TabButtonGroup, PressingATabReleasesThePressedOneOfItsGroup)
{
    TForm form(nullptr);
    form.SetClientWidth(400);
    form.SetClientHeight(100);
    std::vector<TOpenWeb2TabButton*> tabs;
    for (int i = 0; i < 3; ++i) {
        auto* tab = new TOpenWeb2TabButton(&form);
        tab->SetParent(&form);
        // The tabs cover x 4 to 129, 132 to 257 and 260 to 385, all at y 10 to 40. The clicks
        // below land at x 60, 188 and 316, one inside each.
        tab->SetBounds(4 + 128.0f * i, 10, 125, 30);
        // The first two tabs share a group and the third is alone in its own, so both release
        // within a group and independence between groups can be seen.
        tab->SetGroupName(i < 2 ? "group1" : "Group2");
        tabs.push_back(tab);
    }
    form.PaintAll();
    auto click = [&](int i) {
        const float x = 60 + 128.0f * i;
        form.DispatchMouseMove(x, 25, {});
        form.DispatchMouseDown(TMouseButton::mbLeft, x, 25, TShiftState { TShiftStateFlag::ssLeft });
        form.DispatchMouseUp(TMouseButton::mbLeft, x, 25, {});
    };
    click(0);
    EXPECT_EQ(TabFaceShown(*tabs[0]), "down");
    click(1);
    EXPECT_FALSE(tabs[0]->IsPressed());
    // The released tab changes its picture too, although the pointer is over the other tab and no
    // input reached this one.
    EXPECT_EQ(TabFaceShown(*tabs[0]), "normal");
    EXPECT_EQ(TabFaceShown(*tabs[1]), "down");
    click(2); // another group
    EXPECT_TRUE(tabs[1]->IsPressed());
    EXPECT_EQ(TabFaceShown(*tabs[1]), "down");
    // A pressed tab stays pressed when pressed again.
    click(2);
    // Unlike a base button set to stay pressed, which a second click releases, a tab is released
    // by another tab of its group.
    EXPECT_TRUE(tabs[2]->IsPressed());
    EXPECT_EQ(TabFaceShown(*tabs[2]), "down");
    // Below the tabs, which end at y 40, so none of them is hovered any more.
    form.DispatchMouseMove(60, 80, {});
    EXPECT_EQ(TabFaceShown(*tabs[2]), "down"); // no active face: the down face
    EXPECT_EQ(TabFaceShown(*tabs[0]), "normal");
}
