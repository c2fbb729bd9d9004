#pragma once

#include <QDialog>

namespace rlx::ui {

// The About box: the program title and version, the newest logger firmware it reads, the maker's rights.
class CAboutBox final : public QDialog {
    Q_OBJECT

public:
    CAboutBox(bool veltrixFeatures, QWidget* parent = nullptr);
};

} // namespace rlx::ui
