// The form's design, like a form resource: every control of the window with its place (left,
// top, width, height in its parent), texts, hints, fonts and settings, and its events.
#include <vector>

#include "Pictures.h"
#include "main.h"

namespace {

// Creates a control owned by owner, which destroys it along with itself, and shows it inside
// parent at the given bounds; owner and parent differ when a control sits in a group box or panel.
template <class T>
T* Place(TComponent* owner, TWinControl* parent, int left, int top, int width, int height)
{
    auto* control = new T(owner);
    control->Parent = parent;
    control->SetBounds(left, top, width, height);
    return control;
}

// Labels and static texts that size themselves to their caption: only their corner is placed.
template <class T>
T* PlaceText(TComponent* owner, TWinControl* parent, int left, int top, const AnsiString& caption)
{
    auto* text = new T(owner);
    text->Parent = parent;
    text->Left = left;
    text->Top = top;
    text->Caption = caption;
    return text;
}

// The hint text is set even when shown is false, so a control can carry a hint that never pops up,
// as the Read Block button does.
void SetHint(TControl* control, const AnsiString& hint, bool shown)
{
    control->Hint = hint;
    control->ShowHint = shown;
}

void SetFont(TControl* control, int pixelHeight, bool bold, TColor color = clWindowText)
{
    // A negative height asks for the character height in pixels, so 13 gives 13-pixel letters
    // whatever the font's internal leading.
    control->Font->Height = -pixelHeight;
    control->Font->Color = color;
    // Without bold, the style is left as it was, not cleared.
    if (bold) control->Font->Style = TFontStyles() << fsBold;
}

TTabSheet* AddPage(TComponent* owner, TPageControl* pages, const AnsiString& caption)
{
    // Setting PageControl adds the sheet as the last tab, so pages appear in the order of the
    // calls.
    auto* page = new TTabSheet(owner);
    page->PageControl = pages;
    page->Caption = caption;
    return page;
}

// A grid of UIDs: two columns, one fixed header row, whole-row selection, lines everywhere.
TStringGrid* PlaceUidGrid(TComponent* owner, TWinControl* parent, int left, int top, int width, int height,
                          int rows)
{
    // rows counts the header row, so 16 gives 15 rows for UIDs.
    auto* grid = Place<TStringGrid>(owner, parent, left, top, width, height);
    grid->ColCount = 2;
    grid->RowCount = rows;
    grid->FixedRows = 1;
    grid->FixedCols = 0;
    grid->DefaultRowHeight = 14;
    // goRowSelect highlights whole rows; editing and range selection are left out, so the user
    // cannot change the grid.
    grid->Options = TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect};
    grid->ScrollBars = ssHorizontal;
    return grid;
}

void SetLamp(TShape* shape, TLabel* label, TColor color)
{
    // The label sits over the shape and is made opaque in the same color, so the lamp reads as one
    // colored block; LogAndLamps.cpp recolors both together.
    shape->Shape = stRectangle;
    shape->Pen->Color = clNavy;
    shape->Pen->Width = 2;
    shape->Brush->Color = color;
    label->Color = color;
    label->Transparent = false;
}

void LoadBitmap(TPicture* picture, const PictureBytes& bmp)
{
    // A bottom-up 24-bit bitmap: 54 bytes of headers, then rows padded to 4 bytes.
    const unsigned char* data = bmp.Data;
    // Reads a little-endian 32-bit header field at a byte offset: 18 holds the width, 22 the
    // height and 10 the start of the pixel rows.
    auto field = [data](int at) { return data[at] | data[at + 1] << 8 | data[at + 2] << 16 | data[at + 3] << 24; };
    const int width = field(18);
    const int height = field(22);
    // Each row is padded to a multiple of 4 bytes: width 5 gives 15 bytes rounded up to 16, and
    // width 68 gives exactly 204.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<TColor> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    // Rows are stored bottom first, so y runs down from the last stored row to hand LoadBitmap the
    // image with its top row first.
    for (int y = height - 1; y >= 0; --y) {
        const unsigned char* row = data + field(10) + y * stride;
        // Each pixel is stored as blue, green, red, hence the reversed indices.
        for (int x = 0; x < width; ++x) pixels.push_back(RGBColor(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
    }
    picture->LoadBitmap(width, height, pixels);
}

}  // namespace

// Builds every control in one pass: the form's settings and events first, then the tab pages, the
// PWM panel, the hidden clock box, the port and lamp panel and the log pane. Later settings of the
// form and its grids (column widths, header texts, the port list, the window width) are made by
// FormShow and FormCreate, so this must run first, as the constructor does.
void TMainForm::BuildLayout()
{
    Caption = "RFID VQ6170 Application Software";
    BorderStyle = bsSingle;
    Constraints->MinWidth = 6;
    Constraints->MaxWidth = 700;
    Constraints->MinHeight = 433;
    Constraints->MaxHeight = 440;
    ClientWidth = 692;
    ClientHeight = 406;
    Position = poDesktopCenter;
    WindowState = wsMaximized;
    Font->Name = "MS Sans Serif";
    Font->Size = 8;
    Color = clBtnFace;
    KeyPreview = true;
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    OnKeyPress = [this](TObject* sender, char& key) { FormKeyPress(sender, key); };

    // --- The pages ---
    PageControl1 = Place<TPageControl>(this, this, 0, 0, 385, 404);
    // MultiLine wraps the tabs onto several rows instead of scrolling them when their captions do
    // not fit in 385 pixels.
    PageControl1->MultiLine = true;
    // The field names do not follow the captions: TabISOA holds the ZRP read-only page, TabISOB
    // the ZRP read/write page and TabSheet2 the ISO 18000-6A page.
    TabISOA = AddPage(this, PageControl1, "zRP R/O (VQ3511)");
    TabISOB = AddPage(this, PageControl1, "zRP R/W (VQ3533)");
    TabSheet2 = AddPage(this, PageControl1, "ISO18000-6A (VQ3512)");
    TabSheet1 = AddPage(this, PageControl1, "About");
    PageControl1->ActivePage = TabISOA;

    // ZRP read-only page
    GroupBox1 = Place<TGroupBox>(this, TabISOA, 0, 0, 377, 73);
    GroupBox1->Caption = "Free-running scan";
    ZRPROButton = Place<TButton>(this, GroupBox1, 136, 28, 113, 25);
    ZRPROButton->Caption = "Start";
    ZRPROButton->OnClick = [this](TObject* sender) { ZRPROButtonClick(sender); };
    GroupBox5 = Place<TGroupBox>(this, TabISOA, 0, 76, 377, 265);
    GroupBox5->Caption = "Received UIDs ";
    ZRPROGrid = PlaceUidGrid(this, GroupBox5, 8, 15, 361, 242, 16);
    SetHint(ZRPROGrid, "Recent received data items.", true);

    // ZRP read/write page
    GroupBox8 = Place<TGroupBox>(this, TabISOB, 0, 0, 377, 137);
    GroupBox8->Caption = "Commands";
    ZRPInventoryButton = Place<TButton>(this, GroupBox8, 16, 19, 105, 23);
    ZRPInventoryButton->Caption = "Inventory";
    SetHint(ZRPInventoryButton, "Run", true);
    ZRPInventoryButton->OnClick = [this](TObject* sender) { ZRPInventoryButtonClick(sender); };
    ZRPReadButton = Place<TButton>(this, GroupBox8, 16, 67, 105, 23);
    ZRPReadButton->Caption = "Read Block";
    SetHint(ZRPReadButton, "Reads single block from the selected tag.", false);
    ZRPReadButton->OnClick = [this](TObject* sender) { ZRPReadButtonClick(sender); };
    StaticText4 = Place<TStaticText>(this, GroupBox8, 144, 26, 72, 17);
    StaticText4->Caption = "Block number:";
    ZRPBlockNumber = Place<TComboBox>(this, GroupBox8, 216, 24, 89, 21);
    ZRPBlockNumber->Style = csDropDownList;
    // The list offers blocks 0 to 7 and 15; with csDropDownList no other number can be typed, and
    // index 0 selects block 0.
    for (const char* block : {"0", "1", "2", "3", "4", "5", "6", "7", "15"}) ZRPBlockNumber->Items->Add(block);
    ZRPBlockNumber->ItemIndex = 0;
    StaticText5 = Place<TStaticText>(this, GroupBox8, 158, 50, 58, 17);
    StaticText5->Caption = "Block data:";
    ZRPRWDataMaskEdit = Place<TMaskEdit>(this, GroupBox8, 216, 48, 145, 21);
    // Twelve required alphanumeric characters, with the literal characters saved with the text and
    // blanks shown as spaces; twelve hex digits are the 48 bits the hint names.
    ZRPRWDataMaskEdit->EditMask = "AAAAAAAAAAAA;1; ";
    ZRPRWDataMaskEdit->MaxLength = 12;
    ZRPRWDataMaskEdit->CharCase = ecUpperCase;
    ZRPRWDataMaskEdit->Text = "000000000000";
    SetHint(ZRPRWDataMaskEdit, "48 bits only. Remaining 16 bits is used by userCRC.", true);
    // Wired after the start text is set: the template has no block data before the first showing.
    ZRPRWDataMaskEdit->OnChange = [this](TObject* sender) { ZRPRWDataMaskEditChange(sender); };
    ZRPWriteButton = Place<TButton>(this, GroupBox8, 16, 99, 105, 23);
    ZRPWriteButton->Caption = "Write Block";
    SetHint(ZRPWriteButton,
            "Writes single block to the selected tag. No verification performed (use Read Block instead).", true);
    ZRPWriteButton->OnClick = [this](TObject* sender) { ZRPWriteButtonClick(sender); };
    GroupBox6 = Place<TGroupBox>(this, GroupBox8, 144, 72, 225, 57);
    GroupBox6->Caption = "Read data";
    CRCLabel = Place<TLabel>(this, GroupBox6, 24, 16, 169, 13);
    // Fixed size and centered, so the read results that replace the dash placeholders stay
    // centered without moving the label.
    CRCLabel->AutoSize = false;
    CRCLabel->Alignment = taCenter;
    CRCLabel->Caption = "------";
    DataLabel = Place<TLabel>(this, GroupBox6, 8, 32, 209, 20);
    DataLabel->AutoSize = false;
    DataLabel->Alignment = taCenter;
    SetFont(DataLabel, 16, true);
    DataLabel->Caption = "------------";
    GroupBox9 = Place<TGroupBox>(this, TabISOB, 0, 140, 377, 201);
    GroupBox9->Caption = "Received UIDs selection ";
    // 10 rows here, so this grid shows the header and 9 UIDs, fewer than the other two pages.
    ZRPGrid = PlaceUidGrid(this, GroupBox9, 8, 16, 361, 177, 10);
    SetHint(ZRPGrid, "Recently received unique data items.", true);

    // ISO 18000-6A page
    GroupBox3 = Place<TGroupBox>(this, TabSheet2, 0, 0, 377, 73);
    GroupBox3->Caption = "Anticollision ";
    ISOAInitRoundButton = Place<TButton>(this, GroupBox3, 136, 28, 113, 23);
    ISOAInitRoundButton->Caption = "Init Round All Start";
    SetHint(ISOAInitRoundButton, "Run", true);
    ISOAInitRoundButton->OnClick = [this](TObject* sender) { ISOAConfigureClick(sender); };
    GroupBox4 = Place<TGroupBox>(this, TabSheet2, 0, 76, 377, 265);
    GroupBox4->Caption = "Received UIDs ";
    ISOAGrid = PlaceUidGrid(this, GroupBox4, 8, 16, 361, 242, 16);

    // "About" page; the two web addresses are plain texts that do nothing when clicked.
    GroupBox2 = Place<TGroupBox>(this, TabSheet1, 0, 0, 377, 375);
    GroupBox2->Caption = "About";
    StaticText53 = Place<TStaticText>(this, GroupBox2, 8, 21, 243, 20);
    StaticText53->Caption = "RFID VQ6170 Application Software";
    SetFont(StaticText53, 13, true);
    Image1 = Place<TImage>(this, GroupBox2, 32, 48, 329, 209);
    // The picture comes from bytes built into the program, so no image file is needed beside it.
    Image1->Picture->LoadJpeg(ReaderBoardJpeg.Data, ReaderBoardJpeg.Size);
    StaticText55 = Place<TStaticText>(this, GroupBox2, 30, 278, 36, 20);
    StaticText55->Caption = "Web:";
    SetFont(StaticText55, 13, false);
    StaticText7 = Place<TStaticText>(this, GroupBox2, 83, 278, 169, 20);
    StaticText7->Caption = "www.rf-lab.example.org";
    SetFont(StaticText7, 13, false, clBlue);
    Image2 = Place<TImage>(this, GroupBox2, 264, 264, 81, 49);
    Image2->Picture->LoadJpeg(PartnerLogoJpeg.Data, PartnerLogoJpeg.Size);
    Image2->Stretch = true;  // the logo is larger than its place: shown whole, scaled down
    Image2->Proportional = true;
    Image3 = Place<TImage>(this, GroupBox2, 277, 319, 68, 50);
    // Image3 carries two actions: a click posts a flush of the engine's input (JobPosting.cpp),
    // and a double click shows or hides the log pane (LogAndLamps.cpp).
    LoadBitmap(Image3->Picture.get(), MakerLogoBmp);
    Image3->Transparent = true;
    Image3->OnClick = [this](TObject* sender) { Image3Click(sender); };
    Image3->OnDblClick = [this](TObject* sender) { Image3DblClick(sender); };
    StaticText56 = Place<TStaticText>(this, GroupBox2, 83, 326, 164, 20);
    StaticText56->Caption = "www.vq-rfid.example.org";
    SetFont(StaticText56, 13, false, clBlue);

    // --- PWM panel ---
    Panel5 = Place<TPanel>(this, this, 392, 1, 161, 408);
    Panel5->BevelOuter = bvLowered;
    Label5 = PlaceText<TLabel>(this, Panel5, 88, 8, "PWM");
    SetFont(Label5, 20, true);
    Label7 = PlaceText<TLabel>(this, Panel5, 64, 32, "MAX 3.3 V");
    Label6 = PlaceText<TLabel>(this, Panel5, 64, 360, "MIN 0 V");
    TrackBar1 = Place<TTrackBar>(this, Panel5, 27, 20, 30, 365);
    TrackBar1->Orientation = trVertical;
    TrackBar1->Min = 0;
    TrackBar1->Max = 255;
    // PageSize 1 makes Page Up and Page Down move a single step, like the arrow keys.
    TrackBar1->PageSize = 1;
    TrackBar1->Frequency = 1;
    TrackBar1->TickMarks = tmBottomRight;
    TrackBar1->Position = 255;
    // Wired after the start position is set: the labels' start texts already show it.
    TrackBar1->OnChange = [this](TObject* sender) { TrackBar1Change(sender); };
    Panel6 = Place<TPanel>(this, Panel5, 64, 136, 81, 57);
    Panel6->BevelOuter = bvNone;
    Panel6->BorderStyle = bsSingle;
    Label8 = PlaceText<TLabel>(this, Panel6, 8, 16, "Actual  Value");
    Label3 = PlaceText<TLabel>(this, Panel6, 20, 32, "0.000 V");
    Panel7 = Place<TPanel>(this, Panel5, 64, 200, 81, 73);
    Panel7->BevelOuter = bvNone;
    Panel7->BorderStyle = bsSingle;
    Label4 = PlaceText<TLabel>(this, Panel7, 20, 16, "0.000 V");
    Label4->Alignment = taRightJustify;
    ButtonSET = Place<TButton>(this, Panel7, 10, 36, 51, 25);
    ButtonSET->Caption = "SET";
    ButtonSET->OnClick = [this](TObject* sender) { ButtonSETClick(sender); };

    // --- The hidden clock box, out of the client area ---
    CLKComboBox = Place<TComboBox>(this, this, 736, 349, 89, 21);
    CLKComboBox->Style = csDropDownList;
    for (const char* clock : {"Default", "24MHz", "20MHz", "16MHz"}) CLKComboBox->Items->Add(clock);
    CLKComboBox->ItemIndex = 1;
    SetHint(CLKComboBox,
            "This selection overrides the VQ6170 CLKper025us settings. Please, select the correct value according "
            "to the actual oscillator frequency.",
            true);
    CLKComboBox->Visible = false;
    CLKComboBox->OnChange = [this](TObject* sender) { CLKComboBoxChange(sender); };

    // --- Port selection, lamps and the three buttons ---
    Panel1 = Place<TPanel>(this, this, 557, 1, 124, 408);
    Panel1->BevelOuter = bvNone;
    Panel1->Caption = "";
    Panel2 = Place<TPanel>(this, Panel1, 0, 2, 105, 63);
    Panel2->BevelOuter = bvLowered;
    StaticText1 = PlaceText<TStaticText>(this, Panel2, 8, 2, "Communication");
    SetFont(StaticText1, 13, false);
    StaticText3 = PlaceText<TStaticText>(this, Panel2, 16, 17, "       port:");
    SetFont(StaticText3, 13, false);
    // Starts empty: ScanComPorts fills it on creation with every port that opens, and a choice by
    // the user posts the connect job.
    ComboBox1 = Place<TComboBox>(this, Panel2, 8, 37, 89, 21);
    ComboBox1->Style = csDropDownList;
    ComboBox1->OnChange = [this](TObject* sender) { ComboBox1Change(sender); };

    Panel3 = Place<TPanel>(this, Panel1, 0, 74, 105, 103);
    Panel3->BevelOuter = bvLowered;
    StaticText2 = PlaceText<TStaticText>(this, Panel3, 28, 4, "Process");
    SetFont(StaticText2, 13, false);
    Shape2 = Place<TShape>(this, Panel3, 13, 22, 81, 25);
    // The same caption and color that ShowProcessIdle sets, so the Process lamp starts as it looks
    // after each return to idle.
    Label2 = PlaceText<TLabel>(this, Panel3, 21, 28, "       IDLE");
    SetLamp(Shape2, Label2, clSkyBlue);
    StaticText6 = PlaceText<TStaticText>(this, Panel3, 34, 53, "Status");
    Shape1 = Place<TShape>(this, Panel3, 13, 72, 81, 25);
    Label1 = PlaceText<TLabel>(this, Panel3, 21, 78, "       IDLE");
    // Yellow is not among the colors the status methods set, so this lamp is yellow only until the
    // first status arrives.
    SetLamp(Shape1, Label1, clYellow);

    // Clear empties the log pane, Flush posts a flush-buffers command, and Quit closes the window,
    // which sends a last command to the board when a port is open.
    Button15 = Place<TButton>(this, Panel1, 4, 345, 48, 23);
    Button15->Caption = "Clear";
    Button15->OnClick = [this](TObject* sender) { Button15Click(sender); };
    Button7 = Place<TButton>(this, Panel1, 53, 345, 48, 23);
    Button7->Caption = "Flush";
    Button7->OnClick = [this](TObject* sender) { Button7Click(sender); };
    Button32 = Place<TButton>(this, Panel1, 4, 370, 97, 23);
    Button32->Caption = "Quit";
    Button32->OnClick = [this](TObject* sender) { Button32Click(sender); };

    // --- The log pane: designed at 600, 218, 161, 403, hidden; where it lies when shown is
    // the log pane's own rule (LogAndLamps.cpp).
    Memo1 = Place<TMemo>(this, this, 600, 218, 161, 403);
    Memo1->ReadOnly = true;
    Memo1->ScrollBars = ssVertical;
    Memo1->MaxLines = 100000;  // 17 min of a running inventory in under 100 MB; a whole day would take gigabytes
    Memo1->Visible = false;
    // A double click copies only the selected text of the log to the clipboard.
    Memo1->OnDblClick = [this](TObject* sender) { Memo1DblClick(sender); };
}
