// The base classes of every control: object, component (ownership), control (place, look,
// mouse and key events) and container (a control that holds others).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Graphics.h"
#include "Property.h"
#include "SysUtils.h"

class TObject {
public:
    virtual ~TObject() = default;
};

// A component destroys the components it owns, newest first, when it is destroyed.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    AnsiString Name;

protected:
    // Destroys the owned components now (a form does it while its window still stands).
    void DestroyComponents();

private:
    void Forget(TComponent* owned);

    TComponent* owner_;
    std::vector<TComponent*> owned_;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
// Key is the character typed (27 for Esc, 13 for Enter, 8 for Backspace); a handler that sets
// it to 0 swallows the key.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

class TWinControl;

// A control sits at Left/Top in pixels inside its parent's client area (for a tab page,
// the page area below the tabs) with the given Width and Height. Controls are visible
// unless hidden; they show once their parent shows.
class TControl : public TComponent {
public:
    ~TControl() override;

    TProperty<int> Left;
    TProperty<int> Top;
    TProperty<int> Width;
    TProperty<int> Height;
    TProperty<bool> Visible;
    TProperty<bool> Enabled;
    TProperty<AnsiString> Hint;
    TProperty<bool> ShowHint;   // the hint shows as a tool tip only when this is on
    // The background: an edit field's (edit, memo, grid, combo box; clWindow until set), else
    // the face (untouched, the parent's shows through and is reported).
    TProperty<TColor> Color;
    TProperty<TWinControl*> Parent;
    const std::unique_ptr<TFont> Font;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TKeyPressEvent OnKeyPress;

    void SetBounds(int left, int top, int width, int height);
    void Show() { Visible = true; }
    void Hide() { Visible = false; }
    void BringToFront();
    void SetFocus();
    bool Focused() const;

    struct TImpl;
    // The platform side of the control; used inside this library and by its test helpers.
    TImpl& Impl() const { return *impl_; }

protected:
    TControl(TComponent* owner, std::unique_ptr<TImpl> impl);

private:
    std::unique_ptr<TImpl> impl_;
};

// A control that holds other controls (form, panel, group box, tab page).
class TWinControl : public TControl {
protected:
    using TControl::TControl;
};

// A list of lines shown by a control (a memo's lines, a combo box's items).
class TStrings {
public:
    TStrings();
    virtual ~TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;

    virtual int Add(const AnsiString& line) = 0;
    virtual void Clear() = 0;
    virtual int Count() const = 0;
    virtual AnsiString Get(int index) const = 0;
    virtual void Put(int index, const AnsiString& line) = 0;

    AnsiString operator[](int index) const { return Get(index); }
    TIndexedProperty<AnsiString> Strings;
    // The lines joined, each ended by a line feed.
    AnsiString Text() const;
};
