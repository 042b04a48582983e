// The portal's zips, built here with libzip: which members are the
// daily-flow files, how a member of a nested zip is named and read, and the
// messages for an empty, damaged, encrypted, too deep or too large zip.
#include "input/zip_archive.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "input/dated_error.h"
#include "platform/errors.h"
#include "support/expect_error.h"

#include "support/zip_builder.h"

using namespace cp;

namespace {

using input::dated::DatedFileError;

// What the files of a BytesFiles did, over all of them: reads and bytes
// read, and, when told, an input/output error raised from a chosen read on.
struct ReadCounts {
  int reads = 0;
  std::uint64_t bytes_read = 0;
  int opens = 0;
  std::optional<int> fail_from_read;
  int fail_code = 0;
};

// A zip's bytes as a file of the seam, in memory.
class BytesFile final : public platform::File {
 public:
  BytesFile(std::string_view bytes, ReadCounts& counts) : bytes_(bytes), counts_(counts) {}

  std::size_t read(void* data, std::size_t size) override {
    if (counts_.fail_from_read && counts_.reads >= *counts_.fail_from_read)
      throw platform::InOutError(counts_.fail_code);
    ++counts_.reads;
    const std::size_t got = position_ < bytes_.size() ? std::min(size, bytes_.size() - position_) : 0;
    bytes_.copy(static_cast<char*>(data), got, position_);
    position_ += got;
    counts_.bytes_read += got;
    return got;
  }
  void write(const void*, std::size_t) override { throw platform::InOutError(platform::io_code::access_denied); }
  void seek(std::uint64_t position) override { position_ = position; }
  std::uint64_t position() const override { return position_; }
  std::uint64_t size() override { return bytes_.size(); }
  void close() override {}

 private:
  std::string_view bytes_;
  ReadCounts& counts_;
  std::uint64_t position_ = 0;
};

// A file system whose every file holds the zip's bytes, counting what its
// files do.
class BytesFiles final : public platform::ForwardingFileSystem {
 public:
  explicit BytesFiles(std::string_view bytes) : ForwardingFileSystem(real_files()), bytes_(bytes) {}

  std::unique_ptr<platform::File> open(const std::string&, platform::OpenMode) override {
    ++counts.opens;
    return std::make_unique<BytesFile>(bytes_, counts);
  }

  // Reads numbered from 0, over all the files: read `read` and every later
  // one raise `code`.
  void fail_from_read(int read, int code) {
    counts.fail_from_read = read;
    counts.fail_code = code;
  }

  ReadCounts counts;

 private:
  static platform::FileSystem& real_files() {
    static platform::PosixFileSystem files;
    return files;
  }

  std::string_view bytes_;
};

// The zip_archive calls on a zip given by its bytes, each through zips of
// its own.
std::vector<std::string> flow_member_names(std::string_view zip, std::string_view file_name) {
  BytesFiles files(zip);
  input::zip_archive::OpenZips zips(files);
  return zips.flow_member_names("d.zip", file_name);
}
std::string read_member(std::string_view zip, std::string_view name, std::string_view file_name) {
  BytesFiles files(zip);
  input::zip_archive::OpenZips zips(files);
  return zips.read_member("d.zip", name, file_name);
}
bool has_flow_member(std::string_view zip, std::string_view name, std::string_view file_name) {
  BytesFiles files(zip);
  input::zip_archive::OpenZips zips(files);
  return zips.has_flow_member("d.zip", name, file_name);
}
std::optional<std::string> read_flow_member(std::string_view zip, std::string_view name, std::string_view file_name) {
  BytesFiles files(zip);
  input::zip_archive::OpenZips zips(files);
  return zips.read_flow_member("d.zip", name, file_name);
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
  EXPECT_TRUE(input::zip_archive::looks_like_zip(zip_of({{"vazoes_1.csv", "x"}})));
  EXPECT_TRUE(input::zip_archive::looks_like_zip(std::string("PK\x05\x06", 4)));
  for (const std::string& not_zip : {std::string(), std::string("PK"), std::string("PK\x01\x02", 4),
                                    std::string("EstacaoCodigo;Data\n")})
    EXPECT_FALSE(input::zip_archive::looks_like_zip(not_zip)) << not_zip;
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

// Bytes that deflate does not shrink, so that a member's size in the zip
// is its size.
std::string incompressible(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Reads the 4-byte little-endian field at `at`.
std::uint32_t get_u32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void put_u16(std::string& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// The places of a zip's records: the central directory's first entry and
// the end record (the zip has no comment).
struct Records {
  std::size_t central;
  std::size_t end;
};
Records records_of(const std::string& zip) {
  return {zip.find("PK\x01\x02"), zip.size() - 22};
}

// A zip of one member whose central directory has `entries` entries, all
// pointing at that member's one local header, named vazoes_00000.csv,
// vazoes_00001.csv, ...
std::string many_entries_at_one_header(int entries) {
  const std::string one = zip_of({{"vazoes_00000.csv", station_a}});
  const Records at = records_of(one);
  const std::string entry = one.substr(at.central, at.end - at.central);
  std::string zip = one.substr(0, at.central);
  for (int i = 0; i < entries; ++i) {
    std::string named = entry;
    char digits[6];
    std::snprintf(digits, sizeof digits, "%05d", i);
    named.replace(46 + 7, 5, digits);  // the name follows the entry's 46 bytes: "vazoes_" then the digits
    zip += named;
  }
  std::string end = one.substr(at.end);
  put_u16(end, 8, static_cast<std::uint16_t>(entries));
  put_u16(end, 10, static_cast<std::uint16_t>(entries));
  put_u32(end, 12, static_cast<std::uint32_t>(zip.size() - at.central));
  return zip + end;
}

// Members whose bytes lie over each other are a zip bomb's signature: the
// zip is refused when it is opened, also as a nested zip, whatever is asked
// of it; members that only touch, and a zip with a comment after its end
// record, are read.
TEST(ZipArchive, AZipWhoseMembersOverlapIsRefused) {
  const std::string two = zip_of({{"vazoes_1.csv", station_a}, {"vazoes_2.csv", station_b}});
  const std::size_t first = records_of(two).central;
  const std::size_t second = two.find("PK\x01\x02", first + 4);
  std::string same_header = two;
  put_u32(same_header, second + 42, get_u32(two, first + 42));  // the second entry's local header is the first's
  std::string running_over = two;
  put_u32(running_over, first + 20, get_u32(two, second + 42));  // the first's data run over the second's header
  const std::string refused = ": membros do zip sobrepostos uns aos outros (recusado)";
  for (const std::string& zip : {same_header, running_over, many_entries_at_one_header(6000)}) {
    EXPECT_THROW_MSG(flow_member_names(zip, "d.zip"), DatedFileError, "d.zip" + refused);
    EXPECT_THROW_MSG(read_member(zip, "vazoes_1.csv", "d.zip"), DatedFileError, "d.zip" + refused);
    EXPECT_THROW_MSG(has_flow_member(zip, "vazoes_1.csv", "d.zip"), DatedFileError, "d.zip" + refused);
    const std::string outer = zip_of({{"12345.zip", zip}});
    EXPECT_THROW_MSG(flow_member_names(outer, "d.zip"), DatedFileError, "d.zip:12345.zip" + refused);
    EXPECT_THROW_MSG(read_member(outer, "12345.zip:vazoes_1.csv", "d.zip"), DatedFileError,
                     "d.zip:12345.zip" + refused);
  }
  EXPECT_EQ(flow_member_names(many_entries_at_one_header(1), "d.zip"),
            (std::vector<std::string>{"vazoes_00000.csv"}));

  const std::string comment = "baixado do portal";
  std::string commented = two;
  put_u16(commented, commented.size() - 2, static_cast<std::uint16_t>(comment.size()));
  commented += comment;
  for (const std::string& zip : {two, commented}) {
    EXPECT_EQ(flow_member_names(zip, "d.zip"), (std::vector<std::string>{"vazoes_1.csv", "vazoes_2.csv"}));
    EXPECT_EQ(read_member(zip, "vazoes_2.csv", "d.zip"), station_b);
  }
}

// How a child process limited to `bytes` of address space ended `work`:
// its exit status, or -1 when a signal ended it.
int exit_status_in_little_memory(rlim_t bytes, const std::function<int()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{bytes, bytes};
    int status = 9;
    if (setrlimit(RLIMIT_AS, &limit) == 0) status = work();
    _exit(status);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The exit statuses of a read of a zip's member in a child.
constexpr int read_as_expected = 0;
constexpr int read_otherwise = 1;
constexpr int out_of_memory = 2;

// Members are inflated into buffers that grow with their bytes, whatever
// they declare: three small members that each say they inflate to 1 GiB
// read in 256 MiB of address space (libzip may refuse the size they lie
// about, but memory never runs out).
TEST(ZipArchive, AMemberIsReadInTheMemoryItsBytesTakeNotTheSizeItDeclares) {
  std::vector<test_support::ZipMember> members;
  for (unsigned i = 1; i <= 3; ++i) members.push_back({"vazoes_" + std::to_string(i) + ".csv", incompressible(14000, i)});
  std::string zip = zip_of(members);
  std::size_t local = 0, central = 0;
  for (int i = 0; i < 3; ++i) {
    local = zip.find("PK\x03\x04", i == 0 ? 0 : local + 4);
    central = zip.find("PK\x01\x02", i == 0 ? 0 : central + 4);
    put_u32(zip, local + 22, 1u << 30);
    put_u32(zip, central + 24, 1u << 30);
  }
  const int status = exit_status_in_little_memory(rlim_t{256} << 20, [&] {
    try {
      for (const test_support::ZipMember& member : members)
        if (read_member(zip, member.name, "d.zip") != member.bytes) return read_otherwise;
      return read_as_expected;
    } catch (const std::bad_alloc&) {
      return out_of_memory;
    } catch (const DatedFileError& error) {
      return std::string_view(error.what()).find("zip ilegível") != std::string_view::npos ? read_as_expected
                                                                                           : read_otherwise;
    }
  });
  EXPECT_EQ(status, read_as_expected);
}

// A libzip source of `size` zero bytes, for a member that deflates to
// almost nothing.
class Zeros {
 public:
  explicit Zeros(zip_uint64_t size) : size_(size) {}
  static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto& zeros = *static_cast<Zeros*>(state);
    switch (command) {
      case ZIP_SOURCE_OPEN: zeros.given_ = 0; return 0;
      case ZIP_SOURCE_READ: {
        const zip_uint64_t got = std::min(length, zeros.size_ - zeros.given_);
        std::fill_n(static_cast<char*>(data), got, '\0');
        zeros.given_ += got;
        return static_cast<zip_int64_t>(got);
      }
      case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = zeros.size_;
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
      default: return 0;
    }
  }

 private:
  zip_uint64_t size_;
  zip_uint64_t given_ = 0;
};

// A zip of one member vazoes_1.csv of `size` zeros.
std::string zip_of_zeros(zip_uint64_t size) {
  Zeros zeros(size);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  zip_source_t* source = zip_source_function(archive, &Zeros::callback, &zeros);
  const zip_int64_t index = zip_file_add(archive, "vazoes_1.csv", source, 0);
  // The fastest deflate: zeros shrink a thousandfold at any level.
  if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) != 0 ||
      zip_close(archive) != 0) {
    ADD_FAILURE() << "the zip of zeros";
    return {};
  }
  zip_stat_t stat;
  std::string bytes;
  if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
    bytes.resize(stat.size);
    bytes.resize(static_cast<std::size_t>(std::max<zip_int64_t>(0, zip_source_read(target, bytes.data(), stat.size))));
    zip_source_close(target);
  }
  zip_source_free(target);
  return bytes;
}

// A member that says it is small and inflates past 1 GiB is refused once its
// bytes pass 1 GiB, holding no more than that: in 2 GiB of address space
// the refusal is the message, not a lack of memory.
TEST(ZipArchive, AMemberInflatingPastOneGibibyteIsRefusedAsItPassesIt) {
  std::string zip = zip_of_zeros((zip_uint64_t{1} << 30) + (1 << 20));
  ASSERT_LT(zip.size(), 8u << 20);
  put_u32(zip, zip.find("PK\x03\x04") + 22, 1000);
  put_u32(zip, zip.find("PK\x01\x02") + 24, 1000);
  const int status = exit_status_in_little_memory(rlim_t{2} << 30, [&] {
    try {
      read_member(zip, "vazoes_1.csv", "d.zip");
      return read_otherwise;
    } catch (const std::bad_alloc&) {
      return out_of_memory;
    } catch (const DatedFileError& error) {
      return std::string_view(error.what()) == "d.zip:vazoes_1.csv: descompactado passaria de 1 GiB (recusado)"
                 ? read_as_expected
                 : read_otherwise;
    }
  });
  EXPECT_EQ(status, read_as_expected);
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


// Opening reads the central directory; then only the members asked for
// (and, to list, the nested zips and the first bytes of other members).
TEST(ZipArchive, ReadsOnlyTheCentralDirectoryAndTheMembersAskedFor) {
  const std::size_t large = 1 << 20;
  const std::string zip = zip_of({{"11111.zip", zip_of({{"vazoes_1.csv", incompressible(large, 1)}})},
                                  {"leiame.txt", incompressible(large, 2)},
                                  {"22222.zip", zip_of({{"vazoes_2.csv", station_a}})},
                                  {"vazoes_3.csv", incompressible(large, 3), true}});
  const auto bytes_read = [&](auto&& run) {
    BytesFiles files(zip);
    input::zip_archive::OpenZips zips(files);
    run(zips);
    return files.counts.bytes_read;
  };
  const std::uint64_t small = 64 * 1024 + 4096;  // the end of the zip libzip looks at, and a member's block
  EXPECT_LT(bytes_read([](input::zip_archive::OpenZips& zips) {
              EXPECT_EQ(zips.read_member("d.zip", "22222.zip:vazoes_2.csv", "d.zip"), station_a);
            }),
            small);
  EXPECT_LT(bytes_read([](input::zip_archive::OpenZips& zips) {
              EXPECT_TRUE(zips.has_flow_member("d.zip", "22222.zip:vazoes_2.csv", "d.zip"));
            }),
            small);
  EXPECT_LT(bytes_read([](input::zip_archive::OpenZips& zips) {
              EXPECT_EQ(zips.flow_member_names("d.zip", "d.zip").size(), 3u);
            }),
            large + large / 2);  // 11111.zip inflated to look into it, not leiame.txt nor vazoes_3.csv
}

// The members of one zip share its opening: its central directory is read
// once, and a download zipped into a bundle with others is inflated once
// for all its stations, each checked and read as the batch does.
TEST(ZipArchive, TheMembersOfAZipAreReadWithoutReadingTheOthersAgain) {
  std::vector<test_support::ZipMember> stations;
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    const std::string code = std::to_string(56110000 + i);
    stations.push_back({code + ".zip", zip_of({{"vazoes_C_" + code + ".csv", incompressible(2000, i)}})});
    names.push_back("download.zip:" + code + ".zip:vazoes_C_" + code + ".csv");
  }
  const std::string zip = zip_of({{"download.zip", zip_of(stations)}, {"leiame.txt", "pacote"}});
  BytesFiles files(zip);
  input::zip_archive::OpenZips zips(files);
  EXPECT_EQ(zips.flow_member_names("d.zip", "d.zip"), names);
  for (const std::string& name : names) {
    EXPECT_TRUE(zips.has_flow_member("d.zip", name, "d.zip")) << name;
    EXPECT_EQ(zips.read_member("d.zip", name, "d.zip").size(), 2000u) << name;
  }
  EXPECT_LT(files.counts.bytes_read, 4 * zip.size());
}

// has_flow_member: a name flow_member_names gives, found by opening only
// the zips on its way; any other name, also one read_member would read,
// is not one. read_flow_member reads exactly those.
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
  const std::map<std::string, std::string> bytes = {{"12345.zip:vazoes_1.csv", "um"},
                                                    {"vazoes_2.csv", zip_of({{"vazoes_4.csv", "quatro"}})},
                                                    {"sem_extensao:vazoes_5.txt", "cinco"}};
  for (const Case& c : cases) {
    EXPECT_EQ(has_flow_member(zip, c.name, "d.zip"), c.has) << c.name;
    EXPECT_EQ(read_flow_member(zip, c.name, "d.zip"),
              c.has ? std::optional(bytes.at(c.name)) : std::optional<std::string>()) << c.name;
  }
  EXPECT_THROW_MSG(has_flow_member(zip, "quebrado.zip:vazoes_1.csv", "d.zip"), DatedFileError,
                   "d.zip:quebrado.zip: " + cut_or_damaged);
  EXPECT_THROW_MSG(read_flow_member(zip, "quebrado.zip:vazoes_1.csv", "d.zip"), DatedFileError,
                   "d.zip:quebrado.zip: " + cut_or_damaged);
  EXPECT_THROW_MSG(flow_member_names(zip, "d.zip"), DatedFileError,
                   "d.zip:quebrado.zip: " + cut_or_damaged);
}

// The file's own error, whichever read of the zip fails, never libzip's
// "Read error" in its place.
TEST(ZipArchive, AFailingFileRaisesItsOwnError) {
  const std::string zip = zip_of({{"12345.zip", zip_of({{"vazoes_1.csv", station_a}})}, {"vazoes_2.csv", station_b}});
  const auto reads_of = [&](auto&& run) {
    BytesFiles files(zip);
    input::zip_archive::OpenZips zips(files);
    run(zips);
    return files.counts.reads;
  };
  const std::function<void(input::zip_archive::OpenZips&)> runs[] = {
      [](input::zip_archive::OpenZips& zips) { zips.flow_member_names("d.zip", "d.zip"); },
      [](input::zip_archive::OpenZips& zips) { zips.has_flow_member("d.zip", "12345.zip:vazoes_1.csv", "d.zip"); },
      [](input::zip_archive::OpenZips& zips) { zips.read_member("d.zip", "12345.zip:vazoes_1.csv", "d.zip"); },
      [](input::zip_archive::OpenZips& zips) { zips.read_member("d.zip", "vazoes_2.csv", "d.zip"); }};
  for (const auto& run : runs) {
    const int reads = reads_of(run);
    ASSERT_GT(reads, 1);
    for (int failing = 0; failing < reads; ++failing) {
      BytesFiles files(zip);
      input::zip_archive::OpenZips zips(files);
      files.fail_from_read(failing, 1234);
      SCOPED_TRACE("read " + std::to_string(failing));
      EXPECT_THROW_MSG(run(zips), platform::InOutError, "I/O error 1234");
    }
  }
}

}  // namespace
