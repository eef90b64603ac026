// The form's design: every control in its parent at its place with its text, and the state
// that the window shows when it opens.
#include <functional>

#include "WindowFixture.h"

namespace {

// The caption or text a control shows, whatever its class.
AnsiString TextOf(TControl* control)
{
    // Tries each class in turn and returns the first match; any other control, such as a shape,
    // image, grid or track bar, yields an empty text, which is why their rows expect "".
    if (auto* c = dynamic_cast<TButton*>(control)) return c->Caption;
    if (auto* c = dynamic_cast<TLabel*>(control)) return c->Caption;
    if (auto* c = dynamic_cast<TStaticText*>(control)) return c->Caption;
    if (auto* c = dynamic_cast<TGroupBox*>(control)) return c->Caption;
    if (auto* c = dynamic_cast<TPanel*>(control)) return c->Caption;
    if (auto* c = dynamic_cast<TTabSheet*>(control)) return c->Caption;
    if (auto* c = dynamic_cast<TComboBox*>(control)) return c->Text;
    if (auto* c = dynamic_cast<TMaskEdit*>(control)) return c->Text;
    return "";
}

using Member = std::function<TControl*(TMainForm&)>;
// Expands to two initializers, the quoted member name and a lambda that fetches that member from
// the form, so one M fills both the name and the accessor field of ControlCase.
#define M(name) #name, [](TMainForm& f) -> TControl* { return f.name; }
// Same pair for a control whose parent is the form itself.
#define FORM "the form", [](TMainForm& f) -> TControl* { return &f; }
// A width or height of Auto makes the test skip that check.
constexpr int Auto = -1;  // sized by its text

// One table row: the control and its expected parent as accessors with names for messages, the
// place and size, and the expected text, where nullptr skips the text check, as for Memo1.
struct ControlCase {
    const char* name;
    Member control;
    const char* parentName;
    Member parent;
    int left, top, width, height;
    const char* text;
};

// Place and text as the window shows them when it opens (no port, first showing done).
const ControlCase controls[] = {
    {M(PageControl1), FORM, 0, 0, 385, 404, ""},
    {M(Panel5), FORM, 392, 1, 161, 408, ""},
    {M(Panel1), FORM, 557, 1, 124, 408, ""},
    {M(CLKComboBox), FORM, 736, 349, 89, 21, "24MHz"},
    {M(Memo1), FORM, 600, 218, 161, 403, nullptr},
    {M(Panel2), M(Panel1), 0, 2, 105, 63, ""},
    {M(StaticText1), M(Panel2), 8, 2, Auto, Auto, "Communication"},
    {M(StaticText3), M(Panel2), 16, 17, Auto, Auto, "       port:"},
    {M(ComboBox1), M(Panel2), 8, 37, 89, 21, ""},
    {M(Panel3), M(Panel1), 0, 74, 105, 103, ""},
    {M(StaticText2), M(Panel3), 28, 4, Auto, Auto, "Process"},
    {M(Shape2), M(Panel3), 13, 22, 81, 25, ""},
    {M(Label2), M(Panel3), 21, 28, Auto, Auto, "       IDLE"},
    {M(StaticText6), M(Panel3), 34, 53, Auto, Auto, "Status"},
    {M(Shape1), M(Panel3), 13, 72, 81, 25, ""},
    {M(Label1), M(Panel3), 21, 78, Auto, Auto, "       IDLE"},
    {M(Button15), M(Panel1), 4, 345, 48, 23, "Clear"},
    {M(Button7), M(Panel1), 53, 345, 48, 23, "Flush"},
    {M(Button32), M(Panel1), 4, 370, 97, 23, "Quit"},
    // ZRP read-only page
    {M(GroupBox1), M(TabISOA), 0, 0, 377, 73, "Free-running scan"},
    {M(ZRPROButton), M(GroupBox1), 136, 28, 113, 25, "Start"},
    {M(GroupBox5), M(TabISOA), 0, 76, 377, 265, "Received UIDs "},
    {M(ZRPROGrid), M(GroupBox5), 8, 15, 361, 242, ""},
    // ZRP read/write page
    {M(GroupBox8), M(TabISOB), 0, 0, 377, 137, "Commands"},
    {M(ZRPInventoryButton), M(GroupBox8), 16, 19, 105, 23, "Inventory"},
    {M(ZRPReadButton), M(GroupBox8), 16, 67, 105, 23, "Read Block"},
    {M(StaticText4), M(GroupBox8), 144, 26, 72, 17, "Block number:"},
    {M(ZRPBlockNumber), M(GroupBox8), 216, 24, 89, 21, "0"},
    {M(StaticText5), M(GroupBox8), 158, 50, 58, 17, "Block data:"},
    {M(ZRPRWDataMaskEdit), M(GroupBox8), 216, 48, 145, 21, "000000000000"},
    {M(ZRPWriteButton), M(GroupBox8), 16, 99, 105, 23, "Write Block"},
    {M(GroupBox6), M(GroupBox8), 144, 72, 225, 57, "Read data"},
    {M(CRCLabel), M(GroupBox6), 24, 16, 169, 13, "------"},
    {M(DataLabel), M(GroupBox6), 8, 32, 209, 20, "------------"},
    {M(GroupBox9), M(TabISOB), 0, 140, 377, 201, "Received UIDs selection "},
    {M(ZRPGrid), M(GroupBox9), 8, 16, 361, 177, ""},
    // ISO 18000-6A page
    {M(GroupBox3), M(TabSheet2), 0, 0, 377, 73, "Anticollision "},
    {M(ISOAInitRoundButton), M(GroupBox3), 136, 28, 113, 23, "Init Round All Start"},
    {M(GroupBox4), M(TabSheet2), 0, 76, 377, 265, "Received UIDs "},
    {M(ISOAGrid), M(GroupBox4), 8, 16, 361, 242, ""},
    // "About" page
    {M(GroupBox2), M(TabSheet1), 0, 0, 377, 375, "About"},
    {M(StaticText53), M(GroupBox2), 8, 21, 243, 20, "RFID VQ6170 Application Software"},
    {M(Image1), M(GroupBox2), 32, 48, 329, 209, ""},
    {M(StaticText55), M(GroupBox2), 30, 278, 36, 20, "Web:"},
    {M(StaticText7), M(GroupBox2), 83, 278, 169, 20, "www.rf-lab.example.org"},
    {M(Image2), M(GroupBox2), 264, 264, 81, 49, ""},
    {M(Image3), M(GroupBox2), 277, 319, 68, 50, ""},
    {M(StaticText56), M(GroupBox2), 83, 326, 164, 20, "www.vq-rfid.example.org"},
    // PWM panel
    {M(Label5), M(Panel5), 88, 8, Auto, Auto, "PWM"},
    {M(Label7), M(Panel5), 64, 32, Auto, Auto, "MAX 3.3 V"},
    {M(Label6), M(Panel5), 64, 360, Auto, Auto, "MIN 0 V"},
    {M(TrackBar1), M(Panel5), 27, 20, 30, 365, ""},
    {M(Panel6), M(Panel5), 64, 136, 81, 57, ""},
    {M(Label8), M(Panel6), 8, 16, Auto, Auto, "Actual  Value"},
    {M(Label3), M(Panel6), 20, 32, Auto, Auto, "0.000 V"},
    {M(Panel7), M(Panel5), 64, 200, 81, 73, ""},
    {M(Label4), M(Panel7), 20, 16, Auto, Auto, "0.000 V"},
    {M(ButtonSET), M(Panel7), 10, 36, 51, 25, "SET"},
};

}  // namespace

// Every test here starts from a freshly opened window.
class FormDesignTest : public WindowFixture {
protected:
    void SetUp() override { OpenWindow(); }
};

TEST_F(FormDesignTest, EveryControlStandsInItsParentAtItsPlaceWithItsText)
{
    TMainForm& f = *form;
    for (const ControlCase& c : controls) {
        // Names the control in any failure below.
        SCOPED_TRACE(c.name);
        TControl* control = c.control(f);
        // A null member stops the whole test here, since ASSERT returns from the test body.
        ASSERT_NE(control, nullptr);
        // Parent() is cast so it compares with the accessor's TControl*, which for FORM is the
        // form itself.
        EXPECT_EQ(static_cast<TControl*>(control->Parent()), c.parent(f)) << "parent " << c.parentName;
        EXPECT_EQ(control->Left(), c.left);
        EXPECT_EQ(control->Top(), c.top);
        if (c.width != Auto) {
            EXPECT_EQ(control->Width(), c.width);
        }
        if (c.height != Auto) {
            EXPECT_EQ(control->Height(), c.height);
        }
        // Only nullptr skips the text; an empty string still requires TextOf to return empty.
        if (c.text != nullptr) {
            EXPECT_EQ(TextOf(control), c.text);
        }
    }
}

TEST_F(FormDesignTest, WindowFrameAndPages)
{
    TMainForm& f = *form;
    EXPECT_EQ(f.Caption(), "RFID VQ6170 Application Software");
    EXPECT_EQ(f.BorderStyle(), bsSingle);
    // Width may range from 6 to 700 and height from 433 to 440; 700 is also the width the window
    // takes while the log pane is shown.
    EXPECT_EQ(f.Constraints->MinWidth(), 6);
    EXPECT_EQ(f.Constraints->MaxWidth(), 700);
    EXPECT_EQ(f.Constraints->MinHeight(), 433);
    EXPECT_EQ(f.Constraints->MaxHeight(), 440);
    EXPECT_EQ(f.ClientHeight(), 406);
    EXPECT_EQ(f.Position(), poDesktopCenter);
    EXPECT_EQ(f.WindowState(), wsMaximized);
    EXPECT_EQ(f.Font->Name(), "MS Sans Serif");
    EXPECT_EQ(f.Font->Size(), 8);
    EXPECT_EQ(f.Color(), clBtnFace);
    EXPECT_TRUE(f.KeyPreview());
    // The log pane is hidden: the window has its narrow width, which shows both panels whole.
    EXPECT_EQ(f.Width(), TMainForm::LogHiddenWidth);
    // Panel1 ends at 557 + 124 = 681, so the client area must reach at least that far.
    EXPECT_GE(f.ClientWidth(), f.Panel1->Left() + f.Panel1->Width());

    // Asserted first so that Pages(0) to Pages(3) below are in range.
    ASSERT_EQ(f.PageControl1->PageCount(), 4);
    // Pages in tab order; the captions pair with them by index, so TabISOA carries the R/O caption
    // and TabISOB the R/W one.
    const TTabSheet* pages[] = {f.TabISOA, f.TabISOB, f.TabSheet2, f.TabSheet1};
    const char* captions[] = {"zRP R/O (VQ3511)", "zRP R/W (VQ3533)", "ISO18000-6A (VQ3512)", "About"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.PageControl1->Pages(i), pages[i]);
        EXPECT_EQ(f.PageControl1->Pages(i)->Caption(), captions[i]);
    }
    EXPECT_TRUE(f.PageControl1->MultiLine());
    // The first page is the one showing at start.
    EXPECT_EQ(f.PageControl1->ActivePage(), f.TabISOA);
}

TEST_F(FormDesignTest, TextsInTheirCharacterHeight)
{
    TMainForm& f = *form;
    // The form's size-8 font is 11 pixels high; most static texts use 13, StaticText6 keeps 11,
    // and only StaticText53, the About title, is bold.
    EXPECT_EQ(f.Font->PixelHeight(), 11);
    const struct {
        TControl* text;
        int pixelHeight;
        bool bold;
    } texts[] = {{f.StaticText1, 13, false}, {f.StaticText3, 13, false}, {f.StaticText2, 13, false},
                 {f.StaticText6, 11, false}, {f.StaticText53, 13, true},  {f.StaticText55, 13, false},
                 {f.StaticText7, 13, false}, {f.StaticText56, 13, false}};
    for (const auto& t : texts) {
        // Failures name the text the control shows.
        SCOPED_TRACE(TextOf(t.text));
        EXPECT_EQ(t.text->Font->PixelHeight(), t.pixelHeight);
        EXPECT_EQ(t.text->Font->Style().Contains(fsBold), t.bold);
    }
}

TEST_F(FormDesignTest, LampsAndLogPaneAtStart)
{
    TMainForm& f = *form;
    // Shape1 and Label1 form the status lamp, Shape2 and Label2 the process lamp; both read IDLE
    // at start, but the status lamp's yellow is none of the colours the status options set, while
    // the process lamp's sky blue is the one ShowProcessIdle sets.
    const struct {
        TShape* shape;
        TLabel* label;
        TColor color;
    } lamps[] = {{f.Shape1, f.Label1, clYellow}, {f.Shape2, f.Label2, clSkyBlue}};
    for (const auto& lamp : lamps) {
        EXPECT_EQ(lamp.label->Caption(), "       IDLE");
        EXPECT_EQ(lamp.label->Color(), lamp.color);
        EXPECT_EQ(lamp.shape->Brush->Color(), lamp.color);
        EXPECT_EQ(lamp.shape->Pen->Color(), clNavy);
        EXPECT_EQ(lamp.shape->Pen->Width(), 2);
        EXPECT_EQ(lamp.shape->Shape(), stRectangle);
    }
    // The log pane starts hidden and read-only, with only a vertical scroll bar.
    EXPECT_FALSE(f.Memo1->Visible());
    EXPECT_TRUE(f.Memo1->ReadOnly());
    EXPECT_EQ(f.Memo1->ScrollBars(), ssVertical);
}

TEST_F(FormDesignTest, PageControlsSettingsAndHints)
{
    TMainForm& f = *form;
    // ZRPReadButton carries a hint but does not show it; the other controls listed show theirs.
    const struct {
        TControl* control;
        const char* hint;
        bool shown;
    } hints[] = {
        {f.ZRPInventoryButton, "Run", true},
        {f.ZRPReadButton, "Reads single block from the selected tag.", false},
        {f.ZRPRWDataMaskEdit, "48 bits only. Remaining 16 bits is used by userCRC.", true},
        {f.ZRPWriteButton, "Writes single block to the selected tag. No verification performed (use Read Block instead).",
         true},
        {f.ZRPGrid, "Recently received unique data items.", true},
        {f.ISOAInitRoundButton, "Run", true},
        {f.ZRPROGrid, "Recent received data items.", true},
        {f.CLKComboBox,
         "This selection overrides the VQ6170 CLKper025us settings. Please, select the correct value according to the "
         "actual oscillator frequency.",
         true},
    };
    for (const auto& h : hints) {
        EXPECT_EQ(h.control->Hint(), h.hint);
        EXPECT_EQ(h.control->ShowHint(), h.shown) << h.hint;
    }
    // ISOAGrid is the only grid without a hint.
    EXPECT_EQ(f.ISOAGrid->Hint(), "");

    // Nine items are asserted first; Text joins them with a line break after each, the last
    // included: blocks 0 to 7, then 15.
    ASSERT_EQ(f.ZRPBlockNumber->Items->Count(), 9);
    EXPECT_EQ(f.ZRPBlockNumber->Items->Text(), "0\n1\n2\n3\n4\n5\n6\n7\n15\n");
    EXPECT_EQ(f.ZRPBlockNumber->ItemIndex(), 0);
    EXPECT_EQ(f.ZRPBlockNumber->Style(), csDropDownList);
    // Twelve required alphanumeric positions, with literals saved and a space as the blank
    // character, matching MaxLength 12 and the twelve-character default in the controls table.
    EXPECT_EQ(f.ZRPRWDataMaskEdit->EditMask(), "AAAAAAAAAAAA;1; ");
    EXPECT_EQ(f.ZRPRWDataMaskEdit->MaxLength(), 12);
    EXPECT_EQ(f.ZRPRWDataMaskEdit->CharCase(), ecUpperCase);
    EXPECT_EQ(f.CRCLabel->Alignment(), taCenter);
    EXPECT_EQ(f.DataLabel->Alignment(), taCenter);
    EXPECT_TRUE(f.DataLabel->Font->Style().Contains(fsBold));
    EXPECT_EQ(f.DataLabel->Font->PixelHeight(), 16);
    // The block buttons are disabled from the first showing on.
    EXPECT_FALSE(f.ZRPReadButton->Enabled());
    EXPECT_FALSE(f.ZRPWriteButton->Enabled());

    // Each grid has one fixed header row, so ZRPGrid holds 9 data rows and the other two 15; the
    // column widths 20 + 315 = 335 fit inside the 361-pixel grids.
    const struct {
        TStringGrid* grid;
        int rows;
        const char* column1;
    } grids[] = {{f.ZRPGrid, 10, "Data Value"}, {f.ZRPROGrid, 16, "UID"}, {f.ISOAGrid, 16, "Data Value"}};
    for (const auto& g : grids) {
        EXPECT_EQ(g.grid->ColCount(), 2);
        EXPECT_EQ(g.grid->RowCount(), g.rows);
        EXPECT_EQ(g.grid->FixedRows(), 1);
        EXPECT_EQ(g.grid->FixedCols(), 0);
        EXPECT_EQ(g.grid->DefaultRowHeight(), 14);
        EXPECT_EQ(g.grid->ScrollBars(), ssHorizontal);
        EXPECT_TRUE(g.grid->Options().Contains(goRowSelect));
        EXPECT_TRUE(g.grid->Options().Contains(goVertLine));
        EXPECT_TRUE(g.grid->Options().Contains(goHorzLine));
        EXPECT_EQ(g.grid->ColWidths[0](), 20);
        EXPECT_EQ(g.grid->ColWidths[1](), 315);
        // Cells is indexed column first, so [0][0] heads the narrow column and [1][1] is the first
        // data cell, empty at start.
        EXPECT_EQ(g.grid->Cells[0][0](), "I/Q");
        EXPECT_EQ(g.grid->Cells[1][0](), g.column1);
        EXPECT_EQ(g.grid->Cells[1][1](), "");
    }
}

TEST_F(FormDesignTest, PwmClockAndAboutPage)
{
    TMainForm& f = *form;
    // The PWM bar runs from 0 to 255 in single steps and starts at its top value, 255.
    EXPECT_EQ(f.TrackBar1->Orientation(), trVertical);
    EXPECT_EQ(f.TrackBar1->Min(), 0);
    EXPECT_EQ(f.TrackBar1->Max(), 255);
    EXPECT_EQ(f.TrackBar1->Position(), 255);
    EXPECT_EQ(f.TrackBar1->PageSize(), 1);
    EXPECT_EQ(f.TrackBar1->Frequency(), 1);
    EXPECT_EQ(f.TrackBar1->TickMarks(), tmBottomRight);
    EXPECT_TRUE(f.Label5->Font->Style().Contains(fsBold));
    EXPECT_EQ(f.Label5->Font->PixelHeight(), 20);
    EXPECT_EQ(f.Label4->Alignment(), taRightJustify);
    EXPECT_EQ(f.Panel5->BevelOuter(), bvLowered);
    EXPECT_EQ(f.Panel1->BevelOuter(), bvNone);
    EXPECT_EQ(f.Panel6->BorderStyle(), bsSingle);
    EXPECT_EQ(f.Panel7->BorderStyle(), bsSingle);

    // The clock choice is hidden; index 1 is 24MHz, the text the controls table expects for it.
    EXPECT_FALSE(f.CLKComboBox->Visible());
    EXPECT_EQ(f.CLKComboBox->Items->Text(), "Default\n24MHz\n20MHz\n16MHz\n");
    EXPECT_EQ(f.CLKComboBox->ItemIndex(), 1);
    EXPECT_EQ(f.CLKComboBox->Style(), csDropDownList);
    EXPECT_EQ(f.ComboBox1->Style(), csDropDownList);

    EXPECT_EQ(f.StaticText7->Font->Color(), clBlue);
    EXPECT_EQ(f.StaticText56->Font->Color(), clBlue);
    EXPECT_EQ(f.Image1->Picture->Width(), 320);
    EXPECT_EQ(f.Image1->Picture->Height(), 199);
    EXPECT_EQ(f.Image2->Picture->Width(), 109);
    EXPECT_EQ(f.Image2->Picture->Height(), 59);
    // The logo Image3 is a 48 × 48 bitmap drawn with fuchsia as its transparent colour.
    EXPECT_TRUE(f.Image3->Picture->IsBitmap());
    EXPECT_EQ(f.Image3->Picture->Width(), 48);
    EXPECT_EQ(f.Image3->Picture->Height(), 48);
    EXPECT_TRUE(f.Image3->Transparent());
    EXPECT_EQ(f.Image3->Picture->TransparentColor(), clFuchsia);
}
