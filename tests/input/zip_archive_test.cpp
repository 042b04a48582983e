// The portal's zips, built here with libzip: which members are the
// daily-flow files, how a member of a nested zip is named and read, and the
// messages for an empty, damaged, encrypted, too deep or too large zip.
#include "input/zip_archive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <functional>
#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "input/dated_error.h"
#include "platform/errors.h"
#include "support/expect_error.h"

#include "support/zip_builder.h"

namespace {

using dated::DatedFileError;

// A zip's bytes as a file of the seam, in memory: counts the bytes read
// and, when told, raises an input/output error from a chosen read on.
class BytesFile final : public platform::File {
 public:
  explicit BytesFile(std::string_view bytes) : bytes_(bytes) {}

  std::size_t read(void* data, std::size_t size) override {
    if (fail_from_read_ && reads_ >= *fail_from_read_) throw platform::InOutError(fail_code_);
    ++reads_;
    const std::size_t got = position_ < bytes_.size() ? std::min(size, bytes_.size() - position_) : 0;
    bytes_.copy(static_cast<char*>(data), got, position_);
    position_ += got;
    bytes_read_ += got;
    return got;
  }
  void write(const void*, std::size_t) override { throw platform::InOutError(platform::io_code::access_denied); }
  void seek(std::uint64_t position) override { position_ = position; }
  std::uint64_t position() const override { return position_; }
  std::uint64_t size() override { return bytes_.size(); }
  void close() override {}

  // Reads numbered from 0: read `read` and every later one raise `code`.
  void fail_from_read(int read, int code) {
    fail_from_read_ = read;
    fail_code_ = code;
  }
  std::uint64_t bytes_read() const { return bytes_read_; }
  int reads() const { return reads_; }

 private:
  std::string_view bytes_;
  std::uint64_t position_ = 0;
  std::uint64_t bytes_read_ = 0;
  int reads_ = 0;
  std::optional<int> fail_from_read_;
  int fail_code_ = 0;
};

// The zip_archive functions on a zip given by its bytes.
std::vector<std::string> flow_member_names(std::string_view zip, std::string_view file_name) {
  BytesFile file(zip);
  return zip_archive::flow_member_names(file, file_name);
}
std::string read_member(std::string_view zip, std::string_view name, std::string_view file_name) {
  BytesFile file(zip);
  return zip_archive::read_member(file, name, file_name);
}
bool has_flow_member(std::string_view zip, std::string_view name, std::string_view file_name) {
  BytesFile file(zip);
  return zip_archive::has_flow_member(file, name, file_name);
}

using test_support::zip_of;

// A zip in which every member goes one level deeper: "d1.zip" holds
// "d2.zip" ... down to "d<levels>.zip", which holds vazoes_fundo.csv.
std::string nested_zip(int levels) {
  std::string bytes = zip_of({{"vazoes_fundo.csv", "fundo"}});
  for (int level = levels; level >= 1; --level) {
    std::string name = "d";
    name += std::to_string(level);
    bytes = zip_of({{name + ".zip", bytes}});
  }
  return bytes;
}

// Daily-flow text as a member holds it (its reading is not tested here).
const std::string station_a = "Data;Vazao\n2000-01-01;10,5\n";
const std::string station_b = "Data;Vazao\n2000-01-01;7\n";

// The message's end for a zip cut short or damaged.
const std::string cut_or_damaged = "zip ilegível: o arquivo está cortado ou danificado";

TEST(ZipArchive, RecognisesALocalHeaderAndAnEmptyArchive) {
  EXPECT_TRUE(zip_archive::looks_like_zip(zip_of({{"vazoes_1.csv", "x"}})));
  EXPECT_TRUE(zip_archive::looks_like_zip(std::string("PK\x05\x06", 4)));
  for (const std::string& not_zip : {std::string(), std::string("PK"), std::string("PK\x01\x02", 4),
                                    std::string("EstacaoCodigo;Data\n")})
    EXPECT_FALSE(zip_archive::looks_like_zip(not_zip)) << not_zip;
}

TEST(ZipArchive, TwoStationsAndAnUnrelatedMember) {
  const std::string zip = zip_of({{"vazoes_C_12345.csv", station_a},
                                  {"leiame.txt", "não é de vazões"},
                                  {"pasta/", ""},
                                  {"pasta/vazoes_T_67890.txt", station_b}});
  EXPECT_EQ(flow_member_names(zip, "d.zip"),
            (std::vector<std::string>{"vazoes_C_12345.csv", "pasta/vazoes_T_67890.txt"}));
  EXPECT_EQ(read_member(zip, "vazoes_C_12345.csv", "d.zip"), station_a);
  EXPECT_EQ(read_member(zip, "pasta/vazoes_T_67890.txt", "d.zip"), station_b);
}

TEST(ZipArchive, NestedZipsOnePerStation) {
  const std::string zip =
      zip_of({{"12345.zip", zip_of({{"cotas_C_12345.csv", "cotas"}, {"vazoes_C_12345.csv", station_a}})},
              {"leiame.txt", "x"},
              {"67890.ZIP", zip_of({{"vazoes_C_67890.csv", station_b}}), true},
              {"sem_extensao", zip_of({{"vazoes_C_1.txt", "um"}})},
              {"vazoes_C_2.csv", "dois"},
              {"duplo.zip", zip_of({{"interno.zip", zip_of({{"VAZOES_3.TXT", "tres"}})}})}});
  EXPECT_EQ(flow_member_names(zip, "d.zip"),
            (std::vector<std::string>{"12345.zip:vazoes_C_12345.csv", "67890.ZIP:vazoes_C_67890.csv",
                                      "sem_extensao:vazoes_C_1.txt", "vazoes_C_2.csv",
                                      "duplo.zip:interno.zip:VAZOES_3.TXT"}));
  EXPECT_EQ(read_member(zip, "12345.zip:vazoes_C_12345.csv", "d.zip"), station_a);
  EXPECT_EQ(read_member(zip, "67890.ZIP:vazoes_C_67890.csv", "d.zip"), station_b);
  EXPECT_EQ(read_member(zip, "sem_extensao:vazoes_C_1.txt", "d.zip"), "um");
  EXPECT_EQ(read_member(zip, "duplo.zip:interno.zip:VAZOES_3.TXT", "d.zip"), "tres");
}

TEST(ZipArchive, FlowMembersByTheirFileNameLetterCaseAside) {
  struct Case {
    const char* name;
    bool taken;
  };
  const Case cases[] = {{"vazoes_1.csv", true},     {"VAZOES_2.CSV", true},       {"Vazoes_3.Txt", true},
                        {"vazoes_.csv", true},      {"a/b/vazoes_4.txt", true},   {"vazoes_5:6.csv", true},
                        {"vazoes7.csv", false},     {"vazoes_8.csv.bak", false},  {"cotas_9.csv", false},
                        {"vazoes_d/x.csv", false},  {"xvazoes_10.csv", false},    {"vazoes_11.dat", false},
                        {"vazoes.csv", false},      {"vazoes_12.cs", false}};
  std::vector<test_support::ZipMember> members;
  std::vector<std::string> taken;
  for (const Case& c : cases) {
    members.push_back({c.name, std::string("conteúdo de ") + c.name});
    if (c.taken) taken.push_back(c.name);
  }
  const std::string zip = zip_of(members);
  EXPECT_EQ(flow_member_names(zip, "d.zip"), taken);
  for (const std::string& name : taken) EXPECT_EQ(read_member(zip, name, "d.zip"), "conteúdo de " + name);
}

TEST(ZipArchive, AZipWithoutFlowMembers) {
  const std::string empty_archive("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);
  const std::string unrelated = zip_of({{"cotas_1.csv", "x"}, {"interno.zip", zip_of({{"leiame.txt", "y"}})}});
  for (const std::string& zip : {empty_archive, unrelated})
    EXPECT_THROW_MSG(flow_member_names(zip, "d.zip"), DatedFileError,
                     "d.zip: nenhum arquivo vazoes_*.csv ou vazoes_*.txt no zip");
}

TEST(ZipArchive, ACutZipIsUnreadable) {
  const std::string zip = zip_of({{"vazoes_1.csv", station_a}, {"vazoes_2.csv", station_b}});
  const std::string cut = zip.substr(0, zip.size() - 30);
  EXPECT_THROW_MSG(flow_member_names(cut, "d.zip"), DatedFileError, "d.zip: " + cut_or_damaged);
  EXPECT_THROW_MSG(read_member(cut, "vazoes_1.csv", "d.zip"), DatedFileError,
                   "d.zip: " + cut_or_damaged);
  const std::string outer = zip_of({{"12345.zip", cut}});
  EXPECT_THROW_MSG(flow_member_names(outer, "d.zip"), DatedFileError,
                   "d.zip:12345.zip: " + cut_or_damaged);
}

// Where the data of the member `name` starts in `zip`: after its local
// header (30 bytes, the name, then the extra field whose length is at 28).
// Requires: `name` first occurs in `zip` in its own local header.
std::size_t member_data(const std::string& zip, const std::string& name) {
  const std::size_t header = zip.find(name) - 30;
  EXPECT_EQ(zip.compare(header, 4, "PK\x03\x04"), 0);
  return header + 30 + name.size() + static_cast<unsigned char>(zip[header + 28]) +
         256u * static_cast<unsigned char>(zip[header + 29]);
}

TEST(ZipArchive, ADamagedMemberFailsAloneAndOnlyWhenRead) {
  const std::string other = "vazoes_2.csv";
  std::string zip = zip_of({{"vazoes_1.csv", station_a}, {other, station_b, true}});
  const std::size_t data = member_data(zip, other);  // stored: the member's own bytes
  ASSERT_EQ(zip[data], station_b[0]);
  zip[data] ^= 0x20;
  EXPECT_EQ(flow_member_names(zip, "d.zip"), (std::vector<std::string>{"vazoes_1.csv", other}));
  EXPECT_EQ(read_member(zip, "vazoes_1.csv", "d.zip"), station_a);
  EXPECT_THROW_MSG(read_member(zip, other, "d.zip"), DatedFileError,
                   "d.zip:vazoes_2.csv: zip ilegível: o conteúdo está danificado (CRC não confere)");
}

// A zip libzip cannot read is told in our own words, by what is wrong with
// it, the same whatever libzip's version says of it (1.9 calls a cut zip
// "not a zip archive", 1.11 "possibly truncated").
TEST(ZipArchive, AnUnreadableZipIsToldInOurOwnWords) {
  const std::string zip = zip_of({{"vazoes_1.csv", station_a}, {"vazoes_2.csv", station_b}});
  const std::size_t central = zip.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  std::string stored_flipped = zip_of({{"vazoes_1.csv", station_a, true}});
  stored_flipped[member_data(stored_flipped, "vazoes_1.csv")] ^= 0x20;
  std::string many_days;  // text that deflate shrinks, so that the member is deflated, not stored
  for (int day = 0; day < 200; ++day) many_days += "2000-01-01;10,5\n";
  std::string bad_block = zip_of({{"vazoes_1.csv", many_days}});
  ASSERT_EQ(bad_block[bad_block.find("PK\x03\x04") + 8], 8);  // deflated
  bad_block[member_data(bad_block, "vazoes_1.csv")] = 0x07;  // a last deflate block of the reserved type 3
  struct Case {
    const char* what;
    std::string zip;
    const char* member;  // read when given, else the zip is listed
    std::string message;
  };
  const Case cases[] = {
      {"cut short", zip.substr(0, zip.size() - 30), nullptr, "d.zip: " + cut_or_damaged},
      {"cut in its central directory", zip.substr(0, central + 10) + zip.substr(central + 40), nullptr,
       "d.zip: " + cut_or_damaged},
      {"its end record alone", zip.substr(zip.size() - 22), nullptr, "d.zip: " + cut_or_damaged},
      {"a nested zip cut short", zip_of({{"12345.zip", zip.substr(0, zip.size() - 30)}}), nullptr,
       "d.zip:12345.zip: " + cut_or_damaged},
      {"a nested zip with a zip's start only", zip_of({{"12345.zip", "PK\x03\x04 não é um zip"}}), nullptr,
       "d.zip:12345.zip: " + cut_or_damaged},
      {"not a zip", "EstacaoCodigo;Data;Vazao\n", nullptr, "d.zip: não é um arquivo zip"},
      {"a nested zip that is no zip", zip_of({{"12345.zip", "EstacaoCodigo;Data\n"}}), nullptr,
       "d.zip:12345.zip: não é um arquivo zip"},
      {"a stored member with a changed byte", stored_flipped, "vazoes_1.csv",
       "d.zip:vazoes_1.csv: zip ilegível: o conteúdo está danificado (CRC não confere)"},
      {"a deflated member with a broken block", bad_block, "vazoes_1.csv",
       "d.zip:vazoes_1.csv: zip ilegível: o conteúdo está danificado (dados compactados inválidos)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.member)
      EXPECT_THROW_MSG(read_member(c.zip, c.member, "d.zip"), DatedFileError, c.message);
    else
      EXPECT_THROW_MSG(flow_member_names(c.zip, "d.zip"), DatedFileError, c.message);
  }
}

TEST(ZipArchive, AMissingMember) {
  const std::string zip = zip_of({{"12345.zip", zip_of({{"vazoes_1.csv", "um"}})}, {"vazoes_2.csv", "dois"}});
  for (const char* name : {"vazoes_9.csv", "12345.zip:vazoes_9.csv", "99999.zip:vazoes_1.csv", ""})
    EXPECT_THROW_MSG(read_member(zip, name, "d.zip"), DatedFileError,
                     "d.zip: o zip não tem o arquivo \"" + std::string(name) + "\"");
  EXPECT_THROW_MSG(read_member(zip, "vazoes_2.csv:vazoes_1.csv", "d.zip"), DatedFileError,
                   "d.zip:vazoes_2.csv: não é um arquivo zip");
}

TEST(ZipArchive, AnEncryptedMember) {
  zip_uint16_t method = ZIP_EM_AES_256;
  if (!zip_encryption_method_supported(method, 1)) method = ZIP_EM_TRAD_PKWARE;
  if (!zip_encryption_method_supported(method, 1)) GTEST_SKIP() << "this libzip encrypts with no method";
  const std::string zip = zip_of({{"vazoes_1.csv", station_a, false, method},
                                  {"12345.zip", zip_of({{"vazoes_2.csv", station_b}}), false, method},
                                  {"vazoes_3.csv", station_b}});
  EXPECT_THROW_MSG(flow_member_names(zip, "d.zip"), DatedFileError,
                   "d.zip:12345.zip: arquivo protegido por senha no zip (não lido)");
  EXPECT_THROW_MSG(read_member(zip, "vazoes_1.csv", "d.zip"), DatedFileError,
                   "d.zip:vazoes_1.csv: arquivo protegido por senha no zip (não lido)");
  EXPECT_EQ(read_member(zip, "vazoes_3.csv", "d.zip"), station_b);
}

TEST(ZipArchive, NestingIsFollowedFourLevelsDeep) {
  EXPECT_EQ(flow_member_names(nested_zip(3), "d.zip"),
            (std::vector<std::string>{"d1.zip:d2.zip:d3.zip:vazoes_fundo.csv"}));
  EXPECT_EQ(read_member(nested_zip(3), "d1.zip:d2.zip:d3.zip:vazoes_fundo.csv", "d.zip"), "fundo");
  const std::string too_deep = "d.zip:d1.zip:d2.zip:d3.zip:d4.zip: zip dentro de zip em mais de 4 níveis";
  EXPECT_THROW_MSG(flow_member_names(nested_zip(4), "d.zip"), DatedFileError, too_deep);
  EXPECT_THROW_MSG(read_member(nested_zip(4), "d1.zip:d2.zip:d3.zip:d4.zip:vazoes_fundo.csv", "d.zip"),
                   DatedFileError, too_deep);
}

// Writes `value` as the 4-byte little-endian field at `at`.
void put_u32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(ZipArchive, AMemberSayingItInflatesPastOneGibibyteIsRefused) {
  std::string zip = zip_of({{"vazoes_1.csv", station_a}});
  // The uncompressed size: at 22 in the local header, at 24 in the
  // central directory's entry.
  const std::size_t local = zip.find("PK\x03\x04");
  const std::size_t central = zip.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  put_u32(zip, local + 22, (1u << 30) + 1);
  put_u32(zip, central + 24, (1u << 30) + 1);
  EXPECT_THROW_MSG(read_member(zip, "vazoes_1.csv", "d.zip"), DatedFileError,
                   "d.zip:vazoes_1.csv: descompactado passaria de 1 GiB (recusado)");
}

// A portal-like download with a few bytes changed, cut or repeated, read
// as the dispatcher reads it: each outcome is names and members read, or a
// platform::Error.
TEST(ZipArchive, MutatedZipsFailWithAMessage) {
  const std::string valid =
      zip_of({{"12345.zip", zip_of({{"vazoes_C_12345.csv", station_a}, {"cotas_C_12345.csv", "c"}}), true},
              {"vazoes_C_67890.csv", station_b, true},
              {"leiame.txt", "portal"}});
  std::mt19937 random(20261224);
  int readable = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string bytes = valid;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes && !bytes.empty(); ++i) {
      const std::size_t at = random() % bytes.size();
      switch (random() % 4) {
        case 0: bytes[at] = static_cast<char>(random() & 0xFF); break;
        case 1: bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8))); break;
        case 2: bytes.erase(at, 1 + random() % 16); break;
        default: bytes.insert(at, bytes.substr(at, 1 + random() % 40)); break;
      }
    }
    try {
      for (const std::string& name : flow_member_names(bytes, "d.zip")) read_member(bytes, name, "d.zip");
      ++readable;
    } catch (const platform::Error&) {
    } catch (...) {
      ADD_FAILURE() << "round " << round << ": " << test_support::describe_current_exception();
    }
  }
  EXPECT_GT(readable, 0);  // some changes leave the zip readable: the reading paths ran too
}


// Bytes that deflate does not shrink, so that a member's size in the zip
// is its size.
std::string incompressible(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Opening reads the central directory; then only the members asked for
// (and, to list, the nested zips and the first bytes of other members).
TEST(ZipArchive, ReadsOnlyTheCentralDirectoryAndTheMembersAskedFor) {
  const std::size_t large = 1 << 20;
  const std::string zip = zip_of({{"11111.zip", zip_of({{"vazoes_1.csv", incompressible(large, 1)}})},
                                  {"leiame.txt", incompressible(large, 2)},
                                  {"22222.zip", zip_of({{"vazoes_2.csv", station_a}})},
                                  {"vazoes_3.csv", incompressible(large, 3), true}});
  const auto bytes_read = [&](auto&& run) {
    BytesFile file(zip);
    run(file);
    return file.bytes_read();
  };
  const std::uint64_t small = 64 * 1024 + 4096;  // the end of the zip libzip looks at, and a member's block
  EXPECT_LT(bytes_read([](BytesFile& file) {
              EXPECT_EQ(zip_archive::read_member(file, "22222.zip:vazoes_2.csv", "d.zip"), station_a);
            }),
            small);
  EXPECT_LT(bytes_read([](BytesFile& file) {
              EXPECT_TRUE(zip_archive::has_flow_member(file, "22222.zip:vazoes_2.csv", "d.zip"));
            }),
            small);
  EXPECT_LT(bytes_read([](BytesFile& file) {
              EXPECT_EQ(zip_archive::flow_member_names(file, "d.zip").size(), 3u);
            }),
            large + large / 2);  // 11111.zip inflated to look into it, not leiame.txt nor vazoes_3.csv
}

// has_flow_member: a name flow_member_names gives, found by opening only
// the zips on its way; any other name, also one read_member would read,
// is not one.
TEST(ZipArchive, HasFlowMemberOnlyForTheListedNames) {
  const std::string zip = zip_of({{"12345.zip", zip_of({{"vazoes_1.csv", "um"}, {"cotas_1.csv", "c"}})},
                                  {"quebrado.zip", "PK\x03\x04 não é um zip"},
                                  {"leiame.txt", "x"},
                                  {"pasta/", ""},
                                  {"vazoes_2.csv", zip_of({{"vazoes_4.csv", "quatro"}})},
                                  {"sem_extensao", zip_of({{"vazoes_5.txt", "cinco"}})}});
  struct Case {
    const char* name;
    bool has;
  };
  const Case cases[] = {{"12345.zip:vazoes_1.csv", true}, {"vazoes_2.csv", true},
                        {"sem_extensao:vazoes_5.txt", true}, {"12345.zip:cotas_1.csv", false},
                        {"12345.zip", false},                {"leiame.txt", false},
                        {"pasta/", false},                   {"vazoes_2.csv:vazoes_4.csv", false},
                        {"vazoes_9.csv", false},             {"", false}};
  for (const Case& c : cases) EXPECT_EQ(has_flow_member(zip, c.name, "d.zip"), c.has) << c.name;
  EXPECT_THROW_MSG(has_flow_member(zip, "quebrado.zip:vazoes_1.csv", "d.zip"), DatedFileError,
                   "d.zip:quebrado.zip: " + cut_or_damaged);
  EXPECT_THROW_MSG(flow_member_names(zip, "d.zip"), DatedFileError,
                   "d.zip:quebrado.zip: " + cut_or_damaged);
}

// The file's own error, whichever read of the zip fails, never libzip's
// "Read error" in its place.
TEST(ZipArchive, AFailingFileRaisesItsOwnError) {
  const std::string zip = zip_of({{"12345.zip", zip_of({{"vazoes_1.csv", station_a}})}, {"vazoes_2.csv", station_b}});
  const auto reads_of = [&](auto&& run) {
    BytesFile file(zip);
    run(file);
    return file.reads();
  };
  const std::function<void(BytesFile&)> runs[] = {
      [](BytesFile& file) { zip_archive::flow_member_names(file, "d.zip"); },
      [](BytesFile& file) { zip_archive::has_flow_member(file, "12345.zip:vazoes_1.csv", "d.zip"); },
      [](BytesFile& file) { zip_archive::read_member(file, "12345.zip:vazoes_1.csv", "d.zip"); },
      [](BytesFile& file) { zip_archive::read_member(file, "vazoes_2.csv", "d.zip"); }};
  for (const auto& run : runs) {
    const int reads = reads_of(run);
    ASSERT_GT(reads, 1);
    for (int failing = 0; failing < reads; ++failing) {
      BytesFile file(zip);
      file.fail_from_read(failing, 1234);
      SCOPED_TRACE("read " + std::to_string(failing));
      EXPECT_THROW_MSG(run(file), platform::InOutError, "I/O error 1234");
    }
  }
}

}  // namespace
