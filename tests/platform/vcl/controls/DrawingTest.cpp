// How controls draw on a form of the program's design (its font, a button-face colour): grey
// text when disabled, edit fields on the window colour, and a colour of their own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Forms.h"
#include "Grids.h"
#include "Mask.h"
#include "Screenshot.h"
#include "StdCtrls.h"

namespace {

// The form has a fixed font, a button-face colour and a 400x300 client area, and it is shown
// before any control is added, so controls draw at once.
class Drawing : public ::testing::Test {
protected:
    Drawing()
    {
        form->Font->Name = "MS Sans Serif";
        form->Font->Size = 8;
        form->Color = clBtnFace;
        form->ClientWidth = 400;
        form->ClientHeight = 300;
        form->Show();
    }

    // The form both owns and parents each control, placed at (8,8) with the given size. The owner
    // deletes it unless a test deletes it first.
    template <class T>
    T* Add(int width, int height)
    {
        auto* control = new T(form.get());
        control->Parent = form.get();
        control->SetBounds(8, 8, width, height);
        return control;
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
};

TEST_F(Drawing, DisabledControlsDrawTheirTextGreyWhateverTheFontColour)
{
    const TColor grey = ColorToRGB(clGrayText);
    // Guard: unless clGrayText resolves to something near grey and far from black, the disabled
    // checks below could not tell grey text from normal text.
    ASSERT_TRUE(ColorsNear(grey, clGray, 80) && !ColorsNear(grey, clBlack, 80)) << std::hex << grey;
    const struct {
        const char* name;
        std::function<TControl*()> make;
        TColor fontColor;
    } cases[] = {
        {"button", [&] { auto* c = Add<TButton>(105, 23); c->Caption = "Read Block"; return c; }, clWindowText},
        {"mask edit", [&] { auto* c = Add<TMaskEdit>(145, 21); c->Text = "000000000000"; return c; }, clWindowText},
        {"memo", [&] { auto* c = Add<TMemo>(161, 40); c->Text = "12:00:00 Start"; return c; }, clWindowText},
        {"combo box",
         [&] {
             auto* c = Add<TComboBox>(89, 21);
             c->Style = csDropDownList;
             c->Items->Add("COM1");
             c->ItemIndex = 0;
             return c;
         },
         clWindowText},
        {"label", [&] { auto* c = Add<TLabel>(80, 15); c->Caption = "MAX 3.3 V"; return c; }, clWindowText},
        {"blue static text",
         [&] {
             auto* c = Add<TStaticText>(169, 20);
             c->Caption = "www.rf-lab.example.org";
             c->Font->Height = -13;
             c->Font->Color = clBlue;
             return c;
         },
         clBlue},
    };
    // Each case builds its control, checks that its darkest pixel matches the font colour, then
    // disables it and expects that pixel within 24 of grey.
    for (const auto& c : cases) {
        TControl* control = c.make();
        // Lets pending paints run, so the screenshot shows the current state.
        ProcessMessages();
        EXPECT_TRUE(ColorsNear(DarkestPixel(ScreenshotOf(control), 3), ColorToRGB(c.fontColor)))
            << c.name << " enabled: the font's colour";
        control->Enabled = false;
        ProcessMessages();
        const TColor ink = DarkestPixel(ScreenshotOf(control), 3);
        EXPECT_TRUE(ColorsNear(ink, grey, 24)) << c.name << " disabled: " << std::hex << ink;
        // Every case sits at (8,8); deleting the control keeps the next one from being drawn over
        // it.
        delete control;
    }
}

TEST_F(Drawing, EditFieldsDrawOnTheWindowColourNotTheFormsFace)
{
    TMemo* memo = Add<TMemo>(161, 89);
    TMaskEdit* edit = Add<TMaskEdit>(145, 21);
    TComboBox* combo = Add<TComboBox>(145, 21);
    combo->Style = csDropDown;
    TStringGrid* grid = Add<TStringGrid>(361, 177);
    const TColor white = ColorToRGB(clWindow);
    // Comparing pixels exactly below only works if clWindow resolves to pure white.
    ASSERT_EQ(white, clWhite);
    for (TControl* control : std::initializer_list<TControl*>{memo, edit, combo, grid}) {
        EXPECT_EQ(control->Color(), clWindow);
        // Both enabled and disabled, the field keeps the window colour; disabling does not switch
        // it to the form's face.
        for (const bool enabled : {true, false}) {
            control->Enabled = enabled;
            ProcessMessages();
            // The middle of the field, clear of frames, texts and the combo box's button; in the
            // grid, below its rows.
            EXPECT_EQ(PixelOf(control, control->Width / 2, control->Height / 2), white)
                << control->Width << "x" << control->Height << (enabled ? " enabled" : " disabled");
        }
    }
    // (390,290) lies past every control: the grid, the largest, ends at (369,185).
    EXPECT_EQ(PixelOf(form.get(), 390, 290), ColorToRGB(clBtnFace)) << "the form keeps its face";
}

TEST_F(Drawing, AColourOfItsOwnPaintsTheControlsBackgroundOthersShowTheirParents)
{
    form->Color = clSilver;
    TLabel* lamp = Add<TLabel>(60, 13);
    lamp->Caption = "O.K.";
    lamp->Color = clLime;
    lamp->Transparent = false;
    TLabel* plain = Add<TLabel>(60, 13);
    plain->Top = 40;
    plain->Caption = "Status";
    TMemo* memo = Add<TMemo>(161, 89);
    memo->Top = 80;
    memo->Color = clYellow;
    ProcessMessages();

    EXPECT_EQ(lamp->Color(), clLime);
    // (58,1) lies inside the 60-pixel label, so its own lime fills the background and not only the
    // text.
    EXPECT_EQ(PixelOf(lamp, 58, 1), clLime);
    // A label without a colour of its own reports the form's silver and paints it.
    EXPECT_EQ(plain->Color(), clSilver) << "the parent's colour";
    EXPECT_EQ(PixelOf(plain, plain->Width - 1, 1), clSilver);
    EXPECT_EQ(memo->Color(), clYellow);
    EXPECT_EQ(PixelOf(memo, 80, 45), clYellow);
}

}  // namespace
