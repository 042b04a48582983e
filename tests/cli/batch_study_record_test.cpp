// The batch front end's report of a dated input records how it was made:
// after the frequency table and its counts, the study of the import, byte
// for byte as written here from docs/report_layout.md, on a Hidroweb file
// written from the format (docs/hidroweb.md) and worked out by hand; a
// station file's and a text series' reports are left as they were (their
// byte-exact tests).
#include <gtest/gtest.h>

#include "dated_fixtures.h"
#include "support/batch_fixture.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using dated_fixtures::KnownSeries;
using std::chrono::sys_days;

class BatchStudyRecord : public BatchFixture {};

// Station 56110005 "RIO DO TESTE". Consisted rows from January 2001 to
// January 2002: January 2001 at 3 every day, February 2001 at 1.5 on its
// 1st to 24th (4 of its 28 days missing), January 2002 at 4 every day, the
// months between empty; a raw row for February 2002 alone, at 2 on its 1st
// to 26th. January and February counted, at most 5 % missing a year:
// 2001 misses 4 of 59 days (6.78 %, "6.8") and is left out; 2002 misses 2
// of 59 (3.39 %) and gives the curve: 31 days at 4 (consisted), 26 at 2
// (raw). Classes: 4 with 31 of 57 (54.3860 %), 2 with 26 (45.6140 %);
// Q5, Q10, Q50 are 4 and Q90, Q95, Q98 are 2. One year with a minimum
// is too few for Q7,10.
TEST_F(BatchStudyRecord, AHidrowebFilesReportEndsWithItsStudy) {
  KnownSeries consisted{2001y / 1, 2002y / 1, {}};
  for (sys_days day = 2001y / 1 / 1; day <= sys_days(2001y / 1 / 31); day += std::chrono::days(1))
    consisted.flows[day] = 3;
  for (sys_days day = 2001y / 2 / 1; day <= sys_days(2001y / 2 / 24); day += std::chrono::days(1))
    consisted.flows[day] = 1.5;
  for (sys_days day = 2002y / 1 / 1; day <= sys_days(2002y / 1 / 31); day += std::chrono::days(1))
    consisted.flows[day] = 4;
  KnownSeries raw{2002y / 2, 2002y / 2, {}};
  for (sys_days day = 2002y / 2 / 1; day <= sys_days(2002y / 2 / 26); day += std::chrono::days(1)) raw.flows[day] = 2;
  const std::string input = temp.file("vazoes_56110005.csv");
  test_support::write_file(input, dated_fixtures::hidroweb_of({{2, consisted}, {1, raw}}));
  const std::string report = temp.file("RELATO.TXT");

  const BatchResult result = run({"--meses", "1,2", "--max-falhas", "5", "-o", report, input});

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(test_support::read_file(report),
            "Arquivo de Entrada: " + input + "\r\n" +
                "\r\n"
                "  Vaz\xE3o    N\xFAmero de Obs.  Freq. Relativa  Freq. Acumulada\r\n"
                "    4.00        31             54.3860         54.3860\r\n"
                "    2.00        26             45.6140        100.0000\r\n"
                "\r\n"
                "N\xFAmero de classes: 2\r\n"
                "N\xFAmero de dados analisados: 57\r\n"
                "\r\n"
                "Registro do estudo\r\n"
                "Esta\xE7\xE3o: 56110005\r\n"
                "Nome da esta\xE7\xE3o: RIO DO TESTE\r\n"
                "Arquivo: " + input + "\r\n" +
                "Per\xEDodo do arquivo: 2001-01-01 a 2002-02-28\r\n"
                "Per\xEDodo contado: 2001-01-01 a 2002-02-28\r\n"
                "Ano hidrol\xF3gico: a partir de janeiro\r\n"
                "Meses: jan, fev\r\n"
                "N\xEDvel de consist\xEAncia: consistido, sen\xE3o bruto\r\n"
                "Dias consistidos: 31; brutos: 26 (ano 2002)\r\n"
                "Dias por situa\xE7\xE3o: estimados: 0; duvidosos: 0; r\xE9gua seca: 0; provis\xF3rios: 0\r\n"
                "M\xE1ximo de falhas por ano: 5 % (curva e vaz\xF5" "es m\xEDnimas)\r\n"
                "Dias com vaz\xE3o: 57\r\n"
                "Dias sem vaz\xE3o: 2\r\n"
                "Anos descartados da curva: 2001 (6.8 % de falhas)\r\n"
                "Vaz\xF5" "es de refer\xEAncia (sem interpola\xE7\xE3o: vaz\xE3o da primeira classe com frequ\xEAncia "
                "acumulada >= p%):\r\n"
                "  Q5: 4.000 m\xB3/s\r\n"
                "  Q10: 4.000 m\xB3/s\r\n"
                "  Q50: 4.000 m\xB3/s\r\n"
                "  Q90: 2.000 m\xB3/s\r\n"
                "  Q95: 2.000 m\xB3/s\r\n"
                "  Q98: 2.000 m\xB3/s\r\n"
                "Vaz\xF5" "es m\xEDnimas Q7,10 (7 dias, 10 anos): S\xE3o necess\xE1rios pelo menos 10 anos com "
                "m\xEDnimas para Q7,10 (h\xE1 1).\r\n"
                "Anos sem m\xEDnima: 2001 (6.8 % de falhas)\r\n");
}

}  // namespace
