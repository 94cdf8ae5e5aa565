/*
 * Reads the missing-technology dialog's fields from the description's detect table and writes them
 * to an archive. Store writes the fields in a fixed order, the help flag as a 32-bit integer
 * between the texts, and ends with an empty object list for the technologies.
 */
#include "tools/project_builder/DetectFile.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/collections.h"
#include "tools/project_builder/DescriptionTable.h"
#include "tools/project_builder/MemberStream.h"

namespace builder {

void DetectFile::Read(const DescriptionTable& detect) {
    // Checking the keys before reading any field means a misspelt key fails the whole table, so no
    // field has been assigned yet.
    detect.AllowOnly({"title", "message", "abort", "ignore", "help", "help_button", "help_url"});
    title_ = detect.Text("title");
    message_ = detect.Text("message");
    abortCaption_ = detect.Text("abort");
    ignoreCaption_ = detect.Text("ignore");
    helpCaption_ = detect.Text("help");
    helpButton_ = detect.Flag("help_button");
    helpAddress_ = detect.Text("help_url");
}

void DetectFile::Store(CArchive& ar) const {
    StoreText(ar, title_);
    StoreText(ar, message_);
    StoreText(ar, abortCaption_);
    StoreText(ar, ignoreCaption_);
    StoreText(ar, helpCaption_);
    ar << helpButton_;
    StoreText(ar, helpAddress_);
    // The list is local and never filled, so every stored file carries an empty technology list.
    CObList technologies;
    technologies.Serialize(ar);
}

}  // namespace builder
