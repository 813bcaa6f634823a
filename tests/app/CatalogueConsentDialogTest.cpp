/*
 * Checks that `askCatalogueConsentInDialog` resolves to true when Allow is clicked and to false
 * when Don't Allow is clicked. Each round finds the active modal message box and clicks the
 * matching button.
 */
#include "app/CatalogueConsentDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoroTask>
#include <QMessageBox>

#include <gtest/gtest.h>

TEST(CatalogueConsentDialogTest, TheDialogGivesTheUsersAnswer) {
    for (const bool allow : {true, false}) {
        // The dialog is open once the task waits for the answer.
        QCoro::Task<bool> answer = vocalyte::askCatalogueConsentInDialog();
        QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons()) {
            // Buttons are matched by their shown text, so a change to either label makes this loop
            // click nothing.
            if (button->text() == (allow ? u"Allow" : u"Don't Allow")) {
                button->click();
            }
        }
        // `waitFor` runs the event loop until the task finishes, which happens once the click
        // above has answered the dialog.
        EXPECT_EQ(QCoro::waitFor(std::move(answer)), allow);
    }
}
