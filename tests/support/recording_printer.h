// A printer for tests: every job's bytes, title and kind are kept.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

// Gathers the bytes of successive writes and files them as one job at endJob. Title and content
// kind are kept at beginJob, so an unfinished job has those but no entry in `jobs`.
class RecordingPrinter final : public Printer {
public:
    void beginJob(std::string_view title, Content content = Content::Text) override {
        titles.emplace_back(title);
        contents.push_back(content);
    }
    void write(std::string_view bytes) override { current += bytes; }
    void endJob() override {
        jobs.push_back(current);
        current.clear();
    }
    std::vector<std::string> jobs;
    std::vector<std::string> titles;
    std::vector<Content> contents;
    std::string current;
};
