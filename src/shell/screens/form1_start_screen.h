#pragma once
// The start screen: the first window. Each time it becomes active it reads the settings and the
// feature switches; after 4000 ms, or on Start, the main menu takes over for the rest of the run.
#include "ui/app.h"
#include "ui/form.h"

namespace tmm::shell {

class Form1 : public ui::Form {
public:
    explicit Form1(ui::App& app);

    ui::Image Image1{*this, "Image1"};            // the background, filling the window
    ui::Image Image2{*this, "Image2"};            // the logo
    ui::Image Image3{*this, "Image3"};            // "Saltire"
    ui::Image Image4{*this, "Image4"};            // "Saltire"
    ui::Image Image5{*this, "Image5"};            // "The Islands"
    ui::Label Label3{*this, "Label3"};            // the title line
    ui::Label Label1{*this, "Label1"};            // beside Start
    ui::Label Label2{*this, "Label2"};            // beside Warranty
    ui::CommandButton Command1{*this, "Command1"};  // "Start"
    ui::CommandButton Command2{*this, "Command2"};  // "Warranty"
    ui::CommandButton Command3{*this, "Command3"};  // "Quit"
    ui::Timer Timer1{*this, "Timer1"};

    // Reads "Extras.txt" into the feature switches and acts on them: Start (and Enter Model
    // Number) pressed at once, the start screen decorated.
    void ReadExtrasFile();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Timer1_Timer();
};

}  // namespace tmm::shell
