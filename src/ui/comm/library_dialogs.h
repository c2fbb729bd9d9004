#pragma once

#include <QDialog>

class QComboBox;

namespace rlx {
class CCopyCal;
}

namespace rlx::ui {

// The Library on Disk's two dialogs: "Copy Configuration from Disk to Thinking Area" chooses a profile
// from the list, "Copy Configuration from Thinking Area to Disk" takes a listed or a new name. Both open
// below the middle of the screen with the list dropped down.
class CLibraryDialog final : public QDialog {
    Q_OBJECT

public:
    enum class EDirection { Retrieve, Store };

    CLibraryDialog(CCopyCal& copy, EDirection direction, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CCopyCal& m_copy;
    EDirection m_direction;
    QComboBox* m_profiles = nullptr;
};

} // namespace rlx::ui
