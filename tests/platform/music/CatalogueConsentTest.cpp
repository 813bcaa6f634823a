/*
 * Checks that CatalogueConsent starts as notDetermined and calls its prompt only on the first
 * request. It must store the answer in the QSettings it is given, so that a new instance reads it
 * back without asking. It must also pick up a value written into those settings later.
 */
#include "platform/music/CatalogueConsent.h"

#include <QCoroTask>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vocalyte::music::AuthorizationStatus;
using vocalyte::music::CatalogueConsent;

namespace {

// A prompt that counts its calls through a pointer to the test's counter and always gives the same
// answer. The counter must outlive every consent holding this prompt.
struct CountingPrompt {
    int* asked;
    bool answer;
    QCoro::Task<bool> operator()() const {
        ++*asked;
        co_return answer;
    }
};

} // namespace

TEST(CatalogueConsentTest, AsksOnceAndRemembersTheAnswerInTheSettings) {
    for (const bool allow : {true, false}) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("settings.ini"));
        int asked = 0;
        CatalogueConsent authorization(std::make_shared<QSettings>(file, QSettings::IniFormat),
                                       CountingPrompt{&asked, allow});
        EXPECT_EQ(authorization.currentStatus(), AuthorizationStatus::notDetermined);

        const auto expected = allow ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
        EXPECT_EQ(QCoro::waitFor(authorization.request()), expected);
        EXPECT_EQ(QCoro::waitFor(authorization.request()), expected);
        EXPECT_EQ(asked, 1);

        // A later run of the program reads the same answer without asking.
        int askedLater = 0;
        // This prompt would give the opposite answer, so getting the same status shows the stored
        // answer was used and nobody was asked.
        CatalogueConsent later(std::make_shared<QSettings>(file, QSettings::IniFormat),
                               CountingPrompt{&askedLater, !allow});
        EXPECT_EQ(later.currentStatus(), expected);
        EXPECT_EQ(QCoro::waitFor(later.request()), expected);
        EXPECT_EQ(askedLater, 0);
    }
}

TEST(CatalogueConsentTest, AChangeInTheSettingsIsPickedUp) {
    QTemporaryDir dir;
    auto settings = std::make_shared<QSettings>(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    int asked = 0;
    CatalogueConsent authorization(settings, CountingPrompt{&asked, false});
    EXPECT_EQ(QCoro::waitFor(authorization.request()), AuthorizationStatus::denied);
    // The value is written straight into the shared settings object. currentStatus must then
    // report it, so the status has to be read from the settings rather than kept from the first
    // request.
    settings->setValue(QStringLiteral("music/authorization"), QStringLiteral("authorized"));
    EXPECT_EQ(authorization.currentStatus(), AuthorizationStatus::authorized);
    EXPECT_EQ(asked, 1);
}
