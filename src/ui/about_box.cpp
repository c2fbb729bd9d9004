/*
 * Builds the fixed-size About dialog. An icon sits on the left and four lines of text on the
 * right: the title and program version, the newest firmware supported, and the rights notices. An
 * OK button accepts the dialog.
 */
#include "ui/about_box.h"

#include "core/app_config.h"
#include "ui/menus.h"
#include "ui/qt_text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace rlx::ui {

namespace {

// The newest logger firmware whose logfiles this version reads.
constexpr const char* kFirmwareVersion = "9";
constexpr int kIconSize = 64;

} // namespace

CAboutBox::CAboutBox(bool veltrixFeatures, QWidget* parent) : QDialog(parent)
{
    // The title depends on veltrixFeatures and is used both in the window caption and in the first
    // text line.
    const QString title = ToQString(ProgramTitle(veltrixFeatures));
    setWindowTitle(tr("About %1").arg(title));

    // Every widget is given this dialog as parent, so it is deleted along with the dialog.
    auto* icon = new QLabel(this);
    // The icon is read from the Qt resource system and drawn at 64 by 64 pixels.
    icon->setPixmap(QIcon(QStringLiteral(":/runlogix.svg")).pixmap(kIconSize, kIconSize));

    auto* lines = new QVBoxLayout;
    for (const QString& line :
         {QStringLiteral("%1 Version %2").arg(title, QLatin1StringView(kProgramVersion)),
          QStringLiteral("Compatible with Firmware up to Version %1").arg(QLatin1StringView(kFirmwareVersion)),
          QStringLiteral("Copyright (C) Kestronix.  All rights reserved."),
          QStringLiteral("Runlogix, Veltrix and Chronova are trademarks of Kestronix.")})
        lines->addWidget(new QLabel(line, this));

    auto* body = new QHBoxLayout;
    body->addWidget(icon, 0, Qt::AlignTop);
    body->addLayout(lines);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    // The dialog is held at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace rlx::ui
