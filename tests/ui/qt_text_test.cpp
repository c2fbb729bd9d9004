#include "ui/qt_text.h"

#include <gtest/gtest.h>

namespace rlx::ui {
namespace {

struct STextCase {
    std::string fileBytes; // as a logfile or the settings file holds them (Windows-1252)
    QString shown;
};

// Names, units and notes as the loggers' PC software wrote them, among them bytes that are no UTF-8.
const STextCase kTexts[] = {
    {"Drvshf RPM", QStringLiteral("Drvshf RPM")},
    {"Oil \xB0"
     "F",
     QString::fromUtf8("Oil \u00B0F")},
    {"C\xF4te \xBD mile", QString::fromUtf8("C\u00F4te \u00BD mile")},
    {"\x80 \x85 \x99", QString::fromUtf8("\u20AC \u2026 \u2122")},
    {"\xC3\xA9", QString::fromUtf8("\u00C3\u00A9")}, // bytes that happen to be UTF-8 too are still the file's
};

TEST(QtText, FileTextShowsAsItsCodePageMeansAndGoesBackAsTheSameBytes)
{
    for (const STextCase& text : kTexts) {
        EXPECT_EQ(FromFileText(text.fileBytes), text.shown) << text.fileBytes;
        EXPECT_EQ(ToFileText(text.shown), text.fileBytes) << text.fileBytes;
    }
    // Typed characters the code page lacks keep the field's width: one "?" each.
    EXPECT_EQ(ToFileText(QString::fromUtf8("\u0141ukasz \u65E5\U0001F3C1")), "?ukasz ??");
}

TEST(QtText, SystemTextIsUtf8OrElseLatin1)
{
    EXPECT_EQ(FromSystemText("/home/pat/Caf\xC3\xA9/Run 1.log"), QString::fromUtf8("/home/pat/Caf\u00E9/Run 1.log"));
    EXPECT_EQ(FromSystemText("/home/pat/Caf\xE9/Run 1.log"), QString::fromUtf8("/home/pat/Caf\u00E9/Run 1.log"));
}

} // namespace
} // namespace rlx::ui
