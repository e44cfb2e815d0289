# Stands in for a test whose program was not found when the build was configured: it fails, naming the program, so
# the test is never simply absent.
#   cmake -DTEST=<test> -DPROGRAM=<program> -DPACKAGE=<Debian package> -P missing_program.cmake
message(FATAL_ERROR "${TEST} needs ${PROGRAM}, which was not found when the build was configured: install the Debian "
                    "package ${PACKAGE} (or put ${PROGRAM} on PATH) and configure the build again")
