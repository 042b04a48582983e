"""Errors are Python exceptions with the tool's message: curva_permanencia.Erro
carries the text the batch front end prints after the input's name, its
full stop included; a bad argument is a ValueError naming it."""
import pytest

import curva_permanencia as cp


def batch_message(run_cli, *arguments):
    """The batch front end's message for its last argument, without the
    input's name before it."""
    done = run_cli("--csv", "/dev/null", *arguments)
    assert done.returncode == 1
    prefix = arguments[-1] + ": "
    assert done.stderr.startswith(prefix), done.stderr
    return done.stderr[len(prefix):].rstrip("\n")


@pytest.mark.parametrize("name, text", [
    ("data_ruim.csv", "data;vazao\n2000-01-01;1\n2000-01-02;1.234,5\n"),
    ("nada_conhecido.csv", "isto não é\numa série\n"),
    ("dia_repetido.csv", "data;vazao\n2000-01-01;1\n2000-01-01;2\n"),
])
def test_a_broken_file_as_the_batch_says_it(tmp_path, run_cli, name, text):
    path = tmp_path / name
    path.write_text(text, encoding="utf-8")
    with pytest.raises(cp.Erro) as raised:
        cp.ler(str(path))
    assert str(raised.value) == batch_message(run_cli, str(path))


def test_a_period_without_data_as_the_batch_says_it(station, run_cli):
    with pytest.raises(cp.Erro) as raised:
        cp.ler(station, inicio="2050-01-01")
    assert str(raised.value) == batch_message(run_cli, "--inicio", "2050-01-01", station)


def test_a_missing_file_and_a_folder(tmp_path, run_cli):
    missing = str(tmp_path / "nada.csv")
    done = run_cli(missing)
    with pytest.raises(cp.Erro) as raised:
        cp.ler(missing)
    assert str(raised.value) + "\n" == done.stderr == f"{missing} não existe.\n"
    with pytest.raises(cp.Erro, match=r"não é um arquivo comum\.$"):
        cp.ler(str(tmp_path))


def test_the_statistics_errors_keep_the_core_texts(station):
    s = cp.ler(station)
    with pytest.raises(cp.Erro) as raised:
        cp.vazoes_minimas(s, duracao=0)
    assert str(raised.value) == "A duração deve estar entre 1 e 366 dias (D=0)."
    with pytest.raises(cp.Erro) as raised:
        cp.curva([1.0, 2e38])
    assert str(raised.value) == "Floating point overflow."


@pytest.mark.parametrize("call, text", [
    (lambda p: cp.ler(p, meses=[1, 13]), "valor inválido em meses: [1, 13] (meses de 1 a 12, sem repetir)"),
    (lambda p: cp.ler(p, meses=[2, 2]), "valor inválido em meses: [2, 2] (meses de 1 a 12, sem repetir)"),
    (lambda p: cp.ler(p, nivel=3), "valor inválido em nivel: 3 (1 = bruto, 2 = consistido, ou os dois em ordem "
                                   "de preferência: (2, 1) ou (1, 2))"),
    (lambda p: cp.ler(p, inicio="01/02/1990"), "valor inválido em inicio: '01/02/1990' (uma data AAAA-MM-DD)"),
    (lambda p: cp.ler(p, inicio="1990-02-01", fim="1990-01-01"),
     "o período escolhido termina antes de começar: inicio '1990-02-01' é depois de fim '1990-01-01'"),
    (lambda p: cp.ler(p, ano_hidrologico=13),
     "valor inválido em ano_hidrologico: 13 (o mês em que o ano hidrológico começa, de 1 a 12)"),
    (lambda p: cp.ler(p, max_falhas=101), "valor inválido em max_falhas: 101.0 (uma percentagem de 0 a 100)"),
    (lambda p: cp.curva(cp.ler(p), metodo="mediana"), "valor inválido em metodo: 'mediana' (\"classe\", \"weibull\", \"tipo7\" ou \"hazen\")"),
    (lambda p: cp.falhas(cp.ler(p), como="excel"), "valor inválido em como: 'excel' (\"numpy\" ou \"pandas\")"),
    (lambda p: cp.vazoes_de_referencia(cp.ler(p), percentis=[0]),
     "valor inválido em percentis: 0 (cada um maior que 0 e até 100)"),
    (lambda p: cp.vazoes_minimas(cp.ler(p), retorno=1), "valor inválido em retorno: 1 (um período de retorno maior "
                                                        "que 1 ano)"),
    (lambda p: cp.vazoes_minimas(cp.ler(p), posicao="blom"),
     "valor inválido em posicao: 'blom' (\"weibull\", \"gringorten\", \"hazen\" ou \"cunnane\")"),
    (lambda p: cp.vazoes_minimas(cp.ler(p), distribuicoes=["normal"]),
     "valor inválido em distribuicoes: 'normal' (weibull, gumbel, lognormal, log-pearson3, empirica, gev, weibull3, pearson3 ou lognormal3)"),
])
def test_a_bad_argument_is_a_value_error_naming_it(station, call, text):
    with pytest.raises(ValueError) as raised:
        call(station)
    assert str(raised.value) == text
