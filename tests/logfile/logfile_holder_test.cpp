/*
 * Tests CLgvLogfileHolder, which reads a header from a file, picks a logfile type from it, asks a
 * factory for an instance, and keeps that instance until the document takes it. The fixture's
 * factory records each request and returns scripted logfiles only for the types in knownTypes.
 * Each of those copies openLogfileSucceeds to decide whether it accepts the header. The cases
 * cover opening, handing over and every refusal, each by the factory requests made and the error
 * messages shown. GetSchema builds the class at most once, with no document, and keeps returning
 * its first answer.
 */
#include "logfile/logfile_holder.h"
#include "scripted_logfile.h"

#include <gtest/gtest.h>

#include <optional>

namespace rlx {
namespace {

using test::CFakeDocument;
using test::CScriptedLogfile;
using test::SLogfileEnvironment;

// Makes scripted logfiles for the types it is told to know, and remembers what it was asked.
class LogfileHolderTest : public ::testing::Test {
protected:
    struct SRequest {
        ELogfileType type;
        CLgvDocLink* document;
    };

    LogfileFactory Factory()
    {
        // The lambda captures this, so requests and knownTypes must outlive the holder; the holder
        // is declared last and so is destroyed first.
        return [this](ELogfileType type, CLgvDocLink* owner, CLgvEnvironment& env) -> std::unique_ptr<CLgvLogfile> {
            requests.push_back({type, owner});
            // Returning null is how the holder learns that a type has no class.
            if (!knownTypes.contains(type))
                return nullptr;
            auto logfile = std::make_unique<CScriptedLogfile>(owner, env);
            // The flag is copied when the logfile is made, so a test must set it before calling
            // Open.
            logfile->openLogfileSucceeds = openLogfileSucceeds;
            return logfile;
        };
    }

    // Each call overwrites the same test.log.
    std::string WriteFile(const std::string& bytes) { return environment.folder.Write("test.log", bytes); }

    CLgvLogfile* Open(const std::string& bytes)
    {
        CFile file;
        EXPECT_TRUE(file.Open(WriteFile(bytes), CFile::EMode::Read));
        return holder.OpenFromArchive(&document, file);
    }

    SLogfileEnvironment environment;
    CFakeDocument document;
    std::set<ELogfileType> knownTypes{ELogfileType::Runlogix, ELogfileType::Veltrix, ELogfileType::DragPro,
                                      ELogfileType::Drag, ELogfileType::Standard};
    bool openLogfileSucceeds = true;
    std::vector<SRequest> requests;
    CLgvLogfileHolder holder{environment.env, Factory()};
};

// Fills size bytes with 0x11, then overwrites the first up to four with byte0, byte1, 0x11 and
// byte3, so byte 2 always stays filler. A size below 4 keeps only that many leading bytes, for
// example Header(0, ...) is empty.
std::string Header(std::size_t size, std::uint8_t byte0, std::uint8_t byte1, std::uint8_t byte3)
{
    std::string bytes(size, '\x11');
    const std::uint8_t leading[] = {byte0, byte1, 0x11, byte3};
    for (std::size_t i = 0; i < std::min<std::size_t>(size, 4); ++i)
        bytes[i] = static_cast<char>(leading[i]);
    return bytes;
}

using Message = std::pair<std::string, std::string>; // text, caption

// Also checks that every prompt was shown with the error icon.
std::vector<Message> Messages(const CRecordingPrompter& prompter)
{
    std::vector<Message> messages;
    for (const auto& message : prompter.Messages()) {
        EXPECT_EQ(message.icon, EIcon::Error);
        messages.emplace_back(message.text, message.caption);
    }
    return messages;
}

TEST_F(LogfileHolderTest, OpensAFileOfExactlyOneHeader)
{
    // 256 bytes opens while the 255-byte case below is refused, so 256 is the exact header size.
    const std::string bytes = Header(256, 0x12, 0x34, 'F');

    CLgvLogfile* logfile = Open(bytes);

    ASSERT_NE(logfile, nullptr);
    EXPECT_EQ(holder.GetLogfile(), logfile);
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].type, ELogfileType::Veltrix);
    EXPECT_EQ(requests[0].document, &document);
    // With type byte 'F' the holder asks for Veltrix and keeps the byte.
    EXPECT_EQ(holder.GetTypeByte(), std::optional<std::uint8_t>('F'));
    // Opening reads only the header and moves to no session.
    EXPECT_EQ(logfile->GetCurrentSession(), 0);
    EXPECT_EQ(logfile->GetDocument(), &document);
    // The scripted logfile saw the whole header exactly as written.
    const LogfileHeader& seen = static_cast<CScriptedLogfile*>(logfile)->seenHeader;
    EXPECT_EQ(std::string(seen.begin(), seen.end()), bytes);
    EXPECT_TRUE(environment.prompter.Messages().empty());
}

TEST_F(LogfileHolderTest, RunlogixKeepsNoTypeByte)
{
    // Leading bytes 0x03 0x80 choose Runlogix, and the type byte is then not kept.
    ASSERT_NE(Open(Header(4096, 0x03, 0x80, 'F')), nullptr);

    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].type, ELogfileType::Runlogix);
    EXPECT_EQ(holder.GetTypeByte(), std::nullopt);
}

TEST_F(LogfileHolderTest, TheDocumentTakesTheLogfile)
{
    CLgvLogfile* opened = Open(Header(300, 0x12, 0x34, 5));

    // TakeLogfile hands over ownership and leaves the holder empty.
    std::unique_ptr<CLgvLogfile> taken = holder.TakeLogfile();

    EXPECT_EQ(taken.get(), opened);
    EXPECT_EQ(holder.GetLogfile(), nullptr);
}

struct SRefusedCase {
    const char* name;
    std::string bytes;
    bool typeKnownToFactory;
    bool openLogfileSucceeds;
    std::size_t expectedRequests;
    std::vector<Message> expectedMessages;
};

class LogfileHolderRefusalTest : public LogfileHolderTest, public ::testing::WithParamInterface<SRefusedCase> {};

TEST_P(LogfileHolderRefusalTest, HoldsNoLogfile)
{
    // With no known types the factory returns null for every request.
    if (!GetParam().typeKnownToFactory)
        knownTypes.clear();
    openLogfileSucceeds = GetParam().openLogfileSucceeds;

    EXPECT_EQ(Open(GetParam().bytes), nullptr);

    EXPECT_EQ(holder.GetLogfile(), nullptr);
    EXPECT_EQ(requests.size(), GetParam().expectedRequests);
    EXPECT_EQ(Messages(environment.prompter), GetParam().expectedMessages);
}

const Message kShortHeader{"Error reading header.", "Serialize Document"};
const Message kUnknownType{"I don't know how to handle this type of Logfile.", "Serialize Document"};

INSTANTIATE_TEST_SUITE_P(
    Cases, LogfileHolderRefusalTest,
    ::testing::Values(SRefusedCase{"OneByteShort", Header(255, 0x03, 0x80, 0), true, true, 0, {kShortHeader}},
                      SRefusedCase{"EmptyFile", "", true, true, 0, {kShortHeader}},
                      SRefusedCase{"TypeByteSix", Header(256, 0x12, 0x34, 6), true, true, 0, {kUnknownType}},
                      SRefusedCase{"TypeByteRunlogixCode", Header(256, 0x12, 0x34, 80), true, true, 0, {kUnknownType}},
                      SRefusedCase{"TypeWithoutClass",
                                   Header(256, 0x12, 0x34, '<'),
                                   false,
                                   true,
                                   1,
                                   {{"Logfiles of type drag_pro can not be opened yet.", "Serialize Document"}}},
                      // The logfile class has already said why; nothing more is shown.
                      SRefusedCase{"HeaderRefusedByTheClass", Header(256, 0x12, 0x34, '2'), true, false, 1, {}}),
    [](const ::testing::TestParamInfo<SRefusedCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(LogfileHolderTest, GetSchemaMakesTheLegacyClassOnce)
{
    LogfileHeader header{};
    header[0] = 0x03; // the Runlogix identifier plays no part here
    header[1] = 0x80;
    header[3] = '<';

    // Type byte '<' leads to a DragPro request.
    EXPECT_EQ(holder.GetSchema(header), '<');
    header[3] = 'F';
    // The second call reads a different type byte but gets the first answer, with no new request.
    EXPECT_EQ(holder.GetSchema(header), '<');

    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].type, ELogfileType::DragPro);
    // The class GetSchema builds belongs to no document.
    EXPECT_EQ(requests[0].document, nullptr);
    ASSERT_NE(holder.GetLogfile(), nullptr);
    EXPECT_EQ(holder.GetLogfile()->GetDocument(), nullptr);
    EXPECT_TRUE(environment.prompter.Messages().empty());
}

TEST_F(LogfileHolderTest, GetSchemaRefusesAnUnknownTypeOnce)
{
    LogfileHeader header{};
    header[3] = 6;

    // An unknown type byte is returned as it is, reported once with the caption GetSchema, and
    // never sent to the factory.
    EXPECT_EQ(holder.GetSchema(header), 6);
    header[3] = 'F';
    EXPECT_EQ(holder.GetSchema(header), 6);

    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(holder.GetLogfile(), nullptr);
    EXPECT_EQ(Messages(environment.prompter),
              (std::vector<Message>{{"I don't know how to handle this type of Logfile.", "GetSchema"}}));
}

TEST_F(LogfileHolderTest, GetSchemaTellsOfATypeWithoutClass)
{
    knownTypes.clear();
    LogfileHeader header{};
    header[3] = 2;

    // Type byte 2 is named Standard in the message when the factory has no class for it.
    EXPECT_EQ(holder.GetSchema(header), 2);

    EXPECT_EQ(holder.GetLogfile(), nullptr);
    EXPECT_EQ(Messages(environment.prompter),
              (std::vector<Message>{{"Logfiles of type Standard can not be opened yet.", "GetSchema"}}));
}

} // namespace
} // namespace rlx
