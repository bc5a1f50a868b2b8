// What the reader's limits and the log masking cost, against nlohmann's plain parse of the same text.
#include <benchmark/benchmark.h>

#include "engine/net/HttpForm.h"
#include "engine/net/JsonRecord.h"
#include "online/JsonBase.h"
#include "online/JsonControllerBase.h"

namespace {

// One list entry of the made-up reply. The JSON keys are the strings passed to visit, so they stay
// fixed even if a field is renamed.
struct EntryDto {
    int id = 0;
    bool active = false;
    int int1 = 0;
    int int2 = 0;
    std::string string1;
    std::string string2;
    // Self is a template parameter so one field list can serve both a const record being written
    // and a mutable one being filled.
    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("id", self.id);
        visit("active", self.active);
        visit("int1", self.int1);
        visit("int2", self.int2);
        visit("string1", self.string1);
        visit("string2", self.string2);
    }
};

struct ListJson : Orrin::Json::JsonBase {
    std::vector<EntryDto> list;
    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        // This JsonFields hides the base's, so the base fields are visited by an explicit call;
        // without it eof and serverDateTime would drop out of the text.
        JsonBase::JsonFields(self, visit);
        visit("list", self.list);
    }
};

// Builds the input text for the parse and masking benchmarks. Values derive from the index, so the
// same count gives the same text: entry 3 is id 3, inactive, int1 9, int2 21.
std::string Reply(int entries) {
    ListJson reply;
    reply.eof = true;
    reply.serverDateTime = "2024-05-01 10:00:00";
    for (int i = 0; i < entries; ++i)
        reply.list.push_back(
            {i, i % 2 == 0, i * 3, i * 7, "entry text " + std::to_string(i), "日本語のテキスト"});
    return eng::JsonRecord::Dump(reply);
}

// The reference for the other readers. The text is built before the loop, so only parsing and
// freeing the result are timed.
void PlainParse(benchmark::State& state) {
    std::string text = Reply(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    // Bytes over all iterations, which turns the time into a throughput comparable between 10 and
    // 500 entries.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(PlainParse)->Arg(10)->Arg(500);

void ParseWithLimits(benchmark::State& state) {
    std::string text = Reply(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(eng::JsonRecord::ParseText(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(ParseWithLimits)->Arg(10)->Arg(500);

// Goes all the way to a filled ListJson, so it includes visiting the fields.
void ParseIntoRecord(benchmark::State& state) {
    std::string text = Reply(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(eng::JsonRecord::Parse<ListJson>(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(ParseIntoRecord)->Arg(10)->Arg(500);

void MaskSecretsForTheLog(benchmark::State& state) {
    std::string text = Reply(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Orrin::Json::JsonControllerBase::MaskSecretMembers(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(MaskSecretsForTheLog)->Arg(10)->Arg(500);

// The form is filled once and only Encode is timed. The spaces, ampersand and non-ASCII text give
// it characters to escape.
void EncodeForm(benchmark::State& state) {
    eng::HttpForm form;
    for (int i = 0; i < 20; ++i)
        form.Add("field" + std::to_string(i), "value with spaces & 記号 " + std::to_string(i));
    for (auto _ : state) benchmark::DoNotOptimize(form.Encode());
}
BENCHMARK(EncodeForm);

}  // namespace
