# Two commands: `make run` builds and starts the client, `make test` builds and runs every test.
.PHONY: run test

run:
	scripts/run.sh

test:
	scripts/test.sh
