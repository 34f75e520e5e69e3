#pragma once
// The help index: 21 topics as option buttons; choosing one shows the help page.
#include <array>
#include <memory>

#include "ui/app.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace tmm::shell {

class Form22 : public ui::Form {
public:
    static constexpr int TopicCount = 21;
    explicit Form22(ui::App& app);

    ui::Label Label1{*this, "Label1"};
    // Option1 .. Option21: topic N is options[N - 1].
    std::array<std::unique_ptr<ui::OptionButton>, TopicCount> options;
    ui::OptionButton& Option(int topic) { return *options.at(static_cast<std::size_t>(topic - 1)); }

    // The captions of the topics, in topic order.
    static const std::array<const char*, TopicCount>& TopicCaptions();

    void OptionN_Click(int topic);
    void OptionN_MouseMove(int topic);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_MouseMove(int button, int shift, double x, double y) override;
};

}  // namespace tmm::shell
