/*
 * Checks the desktop file picker in two ways. First, its name filters: one combined filter of
 * every importable type comes first, with each pattern in both cases, and the list ends with the
 * lyrics filter. Second, presenting it opens a QFileDialog under the given parent, and accepting
 * or rejecting that dialog reaches the completion exactly once. Presented keeps the parent, the
 * picker and the last outcome together, so a test can drive the dialog directly and then read what
 * the completion received.
 */
#include "ui/screens/songpick/FilePicker.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vocalyte;

namespace {

struct Presented {
    QWidget parent;
    DesktopFilePicker picker;
    std::optional<FilePickOutcome> outcome;
    // Counts completion calls, so a test can tell one call from several.
    int completions = 0;

    // The parent is shown before presenting, and the dialog is looked up as its child. The result
    // is null if no dialog was made under it. The completion captures `this`, so this object must
    // outlive the dialog.
    QFileDialog* present(const FilePickRequest& request) {
        parent.show();
        picker.present(&parent, request, [this](const FilePickOutcome& result) {
            outcome = result;
            ++completions;
        });
        return parent.findChild<QFileDialog*>();
    }
};

FilePickRequest addingSongs() {
    // Every importable type, several files allowed, and the title checked in the dialog test.
    return {SongImporter::importableTypes(), true, QStringLiteral("Add Songs")};
}

} // namespace

TEST(FilePickerTest, FiltersOfferEveryTypeTogetherThenEachInBothCases) {
    const QStringList songs = DesktopFilePicker::nameFilters(SongImporter::importableTypes());
    ASSERT_EQ(songs.size(), 7);
    EXPECT_TRUE(songs[0].startsWith(u"Songs and lyrics ("));
    // The upper-case .MP3 and .LRC show that the combined filter holds both cases, not only the
    // lower-case patterns.
    for (const char* pattern : {"*.mp3", "*.MP3", "*.m4a", "*.wav", "*.aiff", "*.lrc", "*.LRC"}) {
        EXPECT_TRUE(songs[0].contains(QString::fromLatin1(pattern))) << pattern;
    }
    EXPECT_EQ(songs.back(), u"Timed lyrics (*.lrc *.LRC)");
    EXPECT_EQ(DesktopFilePicker::nameFilters({SongImporter::lrcType()}),
              QStringList{QStringLiteral("Timed lyrics (*.lrc *.LRC)")});
}

TEST(FilePickerTest, TheDialogGivesThePickedFilesOrNothingWhenCancelled) {
    QTemporaryDir folder;
    // The dialog is in ExistingFiles mode and only accepts files that exist, so both are created
    // empty first.
    for (const char* name : {"a.mp3", "b.lrc"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Presented picked;
    QFileDialog* dialog = picked.present(addingSongs());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog->windowTitle(), u"Add Songs");
    EXPECT_EQ(dialog->nameFilters(), DesktopFilePicker::nameFilters(SongImporter::importableTypes()));
    dialog->setDirectory(folder.path());
    dialog->selectFile(QStringLiteral("a.mp3"));
    // Invoked on the dialog's own thread, so accept runs at once and the completion has already
    // happened when the next line checks it.
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_EQ(picked.completions, 1);
    EXPECT_EQ(picked.outcome->paths, QStringList{folder.filePath(QStringLiteral("a.mp3"))});
    EXPECT_FALSE(picked.outcome->errorText);

    Presented cancelled;
    QFileDialog* lyrics =
        cancelled.present({{SongImporter::lrcType()}, false, QStringLiteral("Choose Lyrics")});
    ASSERT_NE(lyrics, nullptr);
    EXPECT_EQ(lyrics->fileMode(), QFileDialog::ExistingFile);
    // A cancel gives no paths and no error text, so it is not reported as a failure.
    lyrics->reject();
    ASSERT_EQ(cancelled.completions, 1);
    EXPECT_TRUE(cancelled.outcome->paths.isEmpty());
    EXPECT_FALSE(cancelled.outcome->errorText);
}
