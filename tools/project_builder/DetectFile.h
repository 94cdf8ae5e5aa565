#pragma once
// The technology detection list "_detect.dat": the missing-technology dialog's texts, its help
// flag and address, and the list of technologies (written empty for now).

#include <cstdint>
#include <string>

class CArchive;

namespace builder {

class DescriptionTable;

class DetectFile {
public:
    // Takes the fields of the description's "detect" table; absent fields keep their defaults.
    void Read(const DescriptionTable& detect);
    void Store(CArchive& ar) const;

private:
    std::string title_;
    std::string message_;
    std::string abortCaption_;
    std::string ignoreCaption_;
    std::string helpCaption_;
    int32_t helpButton_ = 0;  // 0 hides the help button
    std::string helpAddress_;
};

}  // namespace builder
