#pragma once
// Runs a project description and writes the data file it describes (format: main.cpp).

#include <string>

namespace builder {

// Throws std::exception (DescriptionError for a fault of the description) on any failure;
// an existing file at outputPath is then left as it was.
void BuildDataFile(const std::string& descriptionPath, const std::string& outputPath);

}  // namespace builder
