#pragma once
// What the main window asks of its child windows. The main window passes on what the
// image document says has changed by these hooks; a window implements the ones it
// has and the rest do nothing.
class ChildForm
{
public:
    virtual ~ChildForm() = default;
    virtual void FormDeactivate() {}           // commit a pending in-cell edit
    virtual void LoadRow(int /*channel*/) {}   // the channel grid: one row anew
    virtual void LoadAllRows() {}              // the channel grid: every row anew
    virtual void LoadChannel() {}              // the single-channel editors: their channel anew
    virtual void LoadControls() {}             // the settings windows: the settings anew
};
