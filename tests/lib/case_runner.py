"""How an end-to-end test runs one named case under CTest: the case raises Failure when the
program does something else than it expects, or Skip when it cannot run here; run_case prints
the verdict and gives the exit code that CTest reads (SKIP, its SKIP_RETURN_CODE, for a skip)."""

SKIP = 77


class Failure(Exception):
    pass


class Skip(Exception):
    pass


def run_case(name, case):
    """Runs case() and returns the test's exit code: 0 passed, 1 failed, SKIP skipped."""
    try:
        case()
    except Skip as skip:
        print("skipped: %s: %s" % (name, skip))
        return SKIP
    except Failure as failure:
        print("FAIL: %s: %s" % (name, failure))
        return 1
    print("ok: %s" % name)
    return 0
